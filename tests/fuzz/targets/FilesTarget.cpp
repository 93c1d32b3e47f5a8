// The files in the writable directory, read as the next launch would. A step is a file's name and the text to scramble
// into it, or "=" and the name and its very bytes. A vertical tab stands for a line break.

#include "Classes/battle/BattleData.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/shop/store/PendingReceipts.h"
#include "common/Codings.h"
#include "common/Settings.h"
#include "platform/core/Files.h"
#include "platform/device/StoreLedger.h"
#include "platform/scene/Director.h"
#include "tests/fuzz/harness/Device.h"
#include "tests/fuzz/harness/FuzzTarget.h"
#include "tests/fuzz/harness/Operations.h"
#include "tests/fuzz/harness/Reading.h"

namespace fuzz {
namespace {

std::string replaced(std::string text, char from, char to) {
    std::ranges::replace(text, from, to);
    return text;
}

// Whole paths are compared, so only the one name that gives the battle's save path is treated
// apart. That file is a property list, while the others go through Zq.
bool isResumeFile(const std::string& name) {
    return Files::getWritablePath() + name == BattleData::_getSaveFilePath();
}

// One function serves both directions: loadText applies it after decoding and saveText before
// encoding, since XOR with the same keys undoes itself.
std::string scrambledForResume(const std::string& bytes) {
    return common::xorPasses(bytes, common::Settings::current().resumeFileKeys);
}

std::string loadText(const std::string& name) {
    if (!isResumeFile(name)) return Zq::loadFile(name);
    return scrambledForResume(
        common::base64Decode(Files::readPropertyList(BattleData::_getSaveFilePath())["m"].asString()));
}

// The resume file keeps its text scrambled and then in base64 under "m". The "k" beside it is the
// length of the plain text, so it is taken before either step and follows a text that has changed
// its size.
void saveText(const std::string& name, const std::string& text) {
    if (!isResumeFile(name)) return void(Zq::saveFile(name, text));
    Files::writePropertyList(BattleData::_getSaveFilePath(), {{"m", common::base64Encode(scrambledForResume(text))},
                                                              {"k", static_cast<int>(text.size())}});
}

class FilesTarget final : public Target {
public:
    FilesTarget() {
        // The files must exist before the directory is listed, so a real battle and some purchases
        // are played out first. The listing then gives a file up to two samples: its bytes under
        // "=name" and its readable text under the plain name.
        writeEveryFile();
        for (const std::filesystem::path& file : std::filesystem::directory_iterator(Files::getWritablePath())) {
            if (file.extension() == ".log") continue;
            const std::string name = file.filename();
            samples_["=" + name] = Files::read(file).value();
            // A file that yields no text is kept as raw bytes only.
            if (const std::string text = loadText(name); !text.empty()) samples_[name] = text;
        }
    }

    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds;
        // A step has to fit on one line, so line breaks travel as vertical tabs. run() turns them
        // back before it writes.
        for (const auto& [label, text] : samples_) seeds.push_back(Step{label, replaced(text, '\n', '\v')}.line());
        return seeds;
    }

    void run(std::string_view input) override {
        device_.reset();
        for (const Step& step : parseScript(input)) {
            // The samples double as the list of names that may be written. A label changed to
            // something like "=../x" is skipped instead of being joined to the writable path.
            if (!samples_.contains(step.label)) continue;
            const std::string text = replaced(step.text, '\v', '\n');
            if (step.label.starts_with('=')) {
                Files::write(Files::getWritablePath() + step.label.substr(1), text);
            } else {
                saveText(step.label, text);
            }
        }
        readEveryFile();
    }

private:
    void writeEveryFile() {
        device_.reset();
        device_.setServer([this](const auto& path, const auto& request) { return device_.world.post(path, request); });
        Operations operations;
        operations.run("/quest/start_s");
        Device::fight(operations.takeBattle());
        const std::optional<SavedBattle> saved = BattleData::read();
        // Without some turns behind it the saved battle would make a poor sample, so this stops
        // the target at its start if the fight ended up saving nothing or only the first turn.
        expect(saved && saved->progress->turn > 1, "a battle is saved after some turns");

        ZqData::saveWithCode(std::string(32, 'c'));
        Zq::setTutorialNo(TutorialNo::Done);
        pendingReceipts::keep({"older receipt", "its signature"}, {});
        pendingReceipts::keep({"newer receipt", "another signature"}, {});
        StoreLedger::add({"receipt", "signature"}, {});
        // Saves are finished in the background. The constructor lists the directory next and would
        // miss a file that is still waiting to be written.
        Files::waitForSaves();
    }

    static void readEveryFile() {
        ZqData::loadWithCode();
        ZqData::getInstance()->loadWithParam();
        ZqDataStore::getInstance()->restore();
        StoreLedger::unfinished();
        for (const SignedReceipt& purchase : pendingReceipts::all()) pendingReceipts::forget(purchase.receipt);
        readGameState();
        // The pending counters travel with the next request.
        Operations().run("/item/get");
        // A battle is resumed only if its file can still be read, so most damage to that file ends
        // at read() and a readable change is played on.
        if (BattleData::read()) Device::fight(BattleScene::createResumedScene());
    }

    Device device_;
    std::map<std::string, std::string> samples_;  ///< By label.
};

}  // namespace

std::unique_ptr<Target> makeFilesTarget() {
    return std::make_unique<FilesTarget>();
}

}  // namespace fuzz
