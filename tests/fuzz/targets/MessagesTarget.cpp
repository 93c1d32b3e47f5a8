// Socket messages into a running co-op battle, which is the host's if the first step is "host" and else a guest's.
// A step is an event, whose text is put into an envelope; "frame" and a raw socket.io frame; "wait" and a number of
// frames; or "start", for the host's button.

#include "Classes/battle/BattleScene.h"
#include "Classes/battle/coop/Messages.h"
#include "Classes/battle/coop/ZqSocket.h"
#include "Classes/model/JsonWriter.h"
#include "common/SocketIoPacket.h"
#include "platform/core/MainThread.h"
#include "platform/scene/Director.h"
#include "tests/fuzz/harness/Device.h"
#include "tests/fuzz/harness/FuzzTarget.h"
#include "tests/fuzz/harness/Network.h"
#include "tests/fuzz/harness/Script.h"

namespace fuzz {
namespace {

namespace channel = common::channel;
using common::Settings;
using common::SocketIoPacket;

// The frames that the "wait" steps of one input may use between them, which bounds how long an
// input can run. The seeds are recorded over three quarters of it, 150 frames.
constexpr int kMostFrames = 200;
// Run after the last step, so that a message at the very end of an input still has time to take
// effect.
constexpr int kClosingFrames = 8;

Step fromOther(const char* event, int code, ValueMap more = {}) {
    more.insert({{"s", code}, {"ox", kOtherId}});
    return {event, objectJSON(more)};
}

/// Makes what the hero has sent as host into what the hero would hear as guest.
std::string withPlayersSwapped(std::string text) {
    const std::string hero = kHeroId;
    const std::string other = kOtherId;
    // Both ids are swapped in one pass, because replacing one throughout and then the other would
    // leave a single id everywhere. The text is compared in pieces as long as the hero's id, so
    // the two ids must be equally long.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::string id = text.substr(at, hero.size());
        if (id == hero || id == other) text.replace(at, id.size(), id == hero ? other : hero);
    }
    return text;
}

// Neighbouring frames are counted in one step: three calls in a row leave a single "wait" of "3",
// and a message in between starts a new one. The script must already hold a step, which its
// opening "host" or "guest" provides.
void addFrame(Script& script) {
    if (script.back().label != "wait") script.push_back({"wait", "0"});
    script.back().text = std::to_string(std::stoi(script.back().text) + 1);
}

class MessagesTarget final : public Target {
public:
    MessagesTarget()
        : madeRoom_(Json::parse(device_.world.post("/quest/make_room", R"({"token":"hero","quest":1,"mob":1})"))) {}

    /// Plays a battle as host against a guest that keeps the rules. What each side hears, up to there, is a seed.
    std::vector<std::string> seeds() override {
        Script host = {{"host", "0"}};
        Script guest = {{"guest", "0"}};
        std::vector<std::string> seeds;
        enterLobby(true);
        // Recording begins once the lobby is entered. run() enters a lobby of its own, so a seed
        // need not repeat what was sent there.
        sent_ = &guest;
        for (int frame = 1; frame <= kMostFrames * 3 / 4; ++frame) {
            // A step is played and recorded at once, ahead of the frame that follows it, so that
            // replaying the script keeps the same order.
            for (const Step& step : guestsPart(frame)) take(host.emplace_back(step));
            Device::run();
            addFrame(host);
            addFrame(guest);
            // Seeds are taken at frames 8, 50, 100 and 150, a host's and then a guest's at each.
            // The scripts keep growing, so a later seed begins with the steps of the earlier ones.
            if (frame != 8 && frame % 50 != 0) continue;
            seeds.push_back(formatScript(host));
            seeds.push_back(withPlayersSwapped(formatScript(guest)));
        }
        // The pointer leads to a local script, and the replays below would otherwise go on adding
        // to it.
        sent_ = nullptr;
        // The last two seeds are the longest, one for each side. If the recorded battle no longer
        // plays through, this shows it before any changes are tried.
        for (const std::string& seed : {seeds.rbegin()[0], seeds.rbegin()[1]}) {
            run(seed);
            expect(battle() && battle()->getBattleData()->turn > 2, "both sides get through some turns");
        }
        // A "frame" step is passed on as it stands, so its envelope has to be sealed here.
        const std::string envelope = common::sealEnvelope(Settings::current(), fromOther("", Evt::Dropped).text);
        // By the order of the loop above, seeds[2] is the host's script up to frame 50 and
        // seeds[3] the guest's.
        seeds.push_back(seeds[2] + Step{"frame", SocketIoPacket::event(channel::kEvent, envelope).encode()}.line());
        for (const int code : {Evt::Continue, Evt::GameOver})
            seeds.push_back(seeds[3] + fromOther(channel::kEvent, code).line());
        return seeds;
    }

    void run(std::string_view input) override {
        enterLobby(input.starts_with("host"));
        for (const Step& step : parseScript(input)) take(step);
        Device::run(kClosingFrames);
    }

private:
    static BattleScene* battle() { return Device::battleIn(Director::getInstance()->getRunningScene()); }

    // The other player's leader is a copy in kind of the hero's own selected unit, told apart by
    // its owner alone.
    static ZqObjMember* leaderOf(const char* ownerId) {
        ZqObjMember* member = ZqObjMember::create(ZqData::getInstance()->getSelectedUnitMob());
        member->ownerId = ownerId;
        return member;
    }

    void enterLobby(bool asHost) {
        device_.reset();
        framesLeft_ = kMostFrames;
        network::onEmit = [this](const std::string& event, const std::string& envelope) { relay(event, envelope); };
        ZqData::getInstance()->questMode = QuestMode::Multi;
        const RefPtr<ZqObjRoom> room = ZqObjRoom::make(madeRoom_->get("r"));
        room->ownerId = asHost ? kHeroId : kOtherId;
        Director::getInstance()->replaceScene(BattleScene::createScene([&](BattleScene* scene) {
            scene->setRoom(room);
            // The host starts with its own leader only. The guest's comes later, in the "m" of its
            // Join message.
            if (asHost) scene->setMember(RefVector<ZqObjMember>{leaderOf(kHeroId)});
            scene->setEnemy(ZqObjStageEnemy::makeVector(madeRoom_->get("e")));
        }));
        Device::run(2);
        take({channel::kEvent, objectJSON({{"s", common::kAuthAccepted}})});
        Device::run();
    }

    /// The battle server sends a message back to its sender too.
    void relay(const std::string& event, const std::string& envelope) {
        // The text is recorded opened, so that it can be read and changed in a seed; take() seals
        // it again.
        if (sent_) sent_->push_back({event, common::openEnvelope(Settings::current(), envelope).value()});
        // The echo is posted, not delivered on the spot, so the game is done with sending before
        // it hears itself. The strings are captured by value because they must outlive this call.
        MainThread::post([event, envelope] { network::deliver(event, envelope); });
    }

    void take(const Step& step) {
        if (step.label == "wait") {
            // Text that is no number counts as 0. With 200 frames left, two waits of 150 run 150
            // and then 50, and a third runs none.
            const int frames = std::clamp(std::atoi(step.text.c_str()), 0, framesLeft_);
            framesLeft_ -= frames;
            Device::run(frames);
        } else if (step.label == "start") {
            if (battle() && battle()->isHost()) ZqSocket::getInstance()->startBattle();
        } else if (step.label == "frame") {
            if (const auto packet = SocketIoPacket::decode(step.text)) network::deliver(packet->name, packet->text);
        } else {
            // Sealing comes after the change, so that altered text gets past the envelope and
            // reaches the code that handles messages.
            network::deliver(step.label, common::sealEnvelope(Settings::current(), step.text));
        }
    }

    static Script guestsPart(int frame) {
        if (frame == 1) return {fromOther(channel::kEvent, Evt::Join, {{"m", leaderOf(kOtherId)->convertValue()}})};
        if (frame == 6) return {fromOther(channel::kEmote, 0, {{"t", 3}}), {"start", "0"}};
        // The guest answers to the step that the host's battle has reached. It is asked anew in
        // each frame, so a barrier that stands for several frames hears the same report several
        // times.
        switch (battle() ? battle()->getStep() : BattleStep::Idle) {
            case BattleStep::TurnEndBarrier: return {fromOther(channel::kEvent, Evt::TurnEnd)};
            case BattleStep::EnemyPhaseBarrier: return {fromOther(channel::kAction, Act::EnemyPhaseReport)};
            case BattleStep::WaitForCommand:
                return {fromOther(channel::kAction, Act::Command,
                                  {{"ax", kOtherId}, {"k", 1}, {"te", 1}, {"tm", kHeroId}})};
            default: return {};
        }
    }

    Device device_;
    std::unique_ptr<Json> madeRoom_;
    Script* sent_ = nullptr;
    int framesLeft_ = 0;
};

}  // namespace

std::unique_ptr<Target> makeMessagesTarget() {
    return std::make_unique<MessagesTarget>();
}

}  // namespace fuzz
