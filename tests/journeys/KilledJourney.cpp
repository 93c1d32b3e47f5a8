// The game is killed by the test at many of the calls with which it saves: during the loading screen's downloads, at a
// purchase and in a battle. Whatever the moment, every file that it leaves is whole, the purchase is credited once or,
// when the store never had the money, not at all, and a battle resumes at a turn that it played.

#include <sys/mman.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "Classes/battle/BattleData.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqHooks.h"
#include "Classes/shop/store/PendingReceipts.h"
#include "Classes/ui/AlertView.h"
#include "common/Codings.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/device/StoreLedger.h"
#include "tests/journeys/DiskWatch.h"
#include "tests/support/Fighter.h"
#include "tests/support/Journey.h"

namespace {

constexpr const char* kThanks = "voz の購入が\n正常に完了しました！";
constexpr const char* kResumeQuestion = "再開しますか？";
constexpr const char* kResumeFile = "d0x001";
/// The smallest pack.
constexpr int kPackPremium = 5;
constexpr int kKillsInEachPhase = 5;
constexpr int kTurns = 4;

enum Phase { Downloads, Purchase, Battle, kPhases };

/// What the killed launch tells the test; shared, as the launch is a process of its own.
struct Progress {
    int phaseEnds[kPhases];  ///< The count of watched calls at the end of each phase.
    int paid;                ///< The store has kept the receipt and handed it to the game.
    int highestTurn;
    int turnOnDisk;  ///< Of the newest resume file that the launch found on the disk; -1 before there was one.
};

Progress& progress() {
    static auto* mapped = static_cast<Progress*>(
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    return *mapped;
}

void note(int& field, int value) {
    std::atomic_ref<int>(field).store(value);
}

int noted(int& field) {
    return std::atomic_ref<int>(field).load();
}

void openStore(Player& player) {
    player.settle();
    player.tap("100.006.png");
    player.wait(0.3);
    player.settle();
}

TestServer::Account fighterAccount(TestServer& server) {
    TestServer::Grant grant{.rank = 40, .questProgress = 4, .units = {{4, 5, 6}}};
    for (const int species : {1, 4, 6}) grant.creatures.push_back({.species = species, .level = 14});
    return server.makeAccount({.grant = grant});
}

/// The turn of the resume file as it lies on the disk, whatever the writer still has queued; -1 when there is none.
int resumeTurnOnDisk() {
    std::ifstream stream(BattleData::_getSaveFilePath(), std::ios::binary);
    if (!stream) return -1;
    const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
    const std::optional<engine::ValueMap> file = engine::parsePropertyList(bytes);
    EXPECT_TRUE(file) << "the resume file on the disk is torn";
    if (!file) return -1;
    const std::string text =
        common::xorPasses(common::base64Decode(file->at("m").asString()), common::Settings::current().resumeFileKeys);
    const std::unique_ptr<Json> root = Json::parse(text.substr(0, file->at("k").asInt()));
    return root ? ZqObjBattle::make(root->get("data"))->turn.getInt() : -1;
}

/// A new device logs in and so downloads the content, buys the smallest pack, and fights a few turns.
void playSaving(Player& player, const TestServer::Account& account) {
    player.logIn(account);
    note(progress().phaseEnds[Downloads], diskWatch::counts().calls);

    ZqHooks::get().finishPurchase = [finish = ZqHooks::get().finishPurchase](auto&&... arguments) {
        note(progress().paid, 1);
        finish(arguments...);
    };
    openStore(player);
    player.tap(Query("購入").nth(0));
    player.waitFor("購入する");
    player.wait(0.3);
    player.tapAt(centreOf(*player.find("購入する")));
    player.answer(kThanks);
    note(progress().phaseEnds[Purchase], diskWatch::counts().calls);

    Fighter fighter(player);
    player.beforeFrame = [&] {
        if (const BattleScene* battle = fighter.battle(); battle && battle->getBattleData()) {
            note(progress().highestTurn,
                 std::max(noted(progress().highestTurn), battle->getBattleData()->turn.getInt()));
        }
        // The battle's saves reach the disk in the order of its turns, so what the launch leaves is no older.
        note(progress().turnOnDisk, std::max(noted(progress().turnOnDisk), resumeTurnOnDisk()));
    };
    ASSERT_TRUE(fighter.startQuest(4));
    ASSERT_TRUE(fighter.attackUntil([&](ZqObjMember&) { return fighter.battle()->getBattleData()->turn >= kTurns; }));
    note(progress().phaseEnds[Battle], diskWatch::counts().calls);
    player.beforeFrame = nullptr;
}

bool isContent(const std::filesystem::path& relative) {
    return relative.has_parent_path();
}

}  // namespace

class Killed : public Journey {
protected:
    /// A launch on that device that plays until the watched call `stop` (none when 0) and is killed there. True when
    /// it was killed, false when it played to its end.
    bool playUntilKilled(const std::string& device, const TestServer::Account& account, int stop) {
        progress() = {.turnOnDisk = -1};
        diskWatch::stopAt(stop);
        const int process = start(device, [&](Player& player) { playSaving(player, account); });
        for (;;) {
            if (std::atomic_ref<int>(diskWatch::counts().stopped).load() != 0) {
                kill(process, SIGKILL);
                int status = 0;
                waitpid(process, &status, 0);
                return true;
            }
            int status = 0;
            if (waitpid(process, &status, WNOHANG) == process) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the launch failed; see above";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// Each file is one that the game wrote whole: a content file is the server's own, the others read as property
    /// lists. What a write had only set aside may be left beside them.
    void expectWholeFiles(const std::string& device) const {
        const std::filesystem::path root = dataDirectory(device);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() == ".part") continue;
            const std::filesystem::path relative = entry.path().lexically_relative(root);
            const std::string bytes = engine::Files::read(entry.path()).value_or("");
            if (isContent(relative)) {
                EXPECT_EQ(bytes, engine::Files::read(common::buildDirectory() / "resources" / relative).value_or(""))
                    << relative << " is not the server's file";
            } else if (relative.extension() != ".log") {
                EXPECT_TRUE(engine::parsePropertyList(bytes).has_value()) << relative << " is torn: " << bytes.size();
            }
        }
    }

    /// The next launch goes on from what the killed one left.
    void expectGoesOn(const std::string& device, const TestServer::Account& account, const Progress& killed) {
        const bool resumable = std::filesystem::exists(dataDirectory(device) / kResumeFile);
        EXPECT_TRUE(resumable || killed.turnOnDisk < 0)
            << "the resume file of turn " << killed.turnOnDisk << " is lost";
        play(device, [&](Player& player) {
            player.logIn(account);
            if (resumable) {
                const std::optional<SavedBattle> battle = BattleData::read();
                ASSERT_TRUE(battle) << "the resume file cannot be read";
                // The launch notes a turn at the start of a frame, and the save of the next may be made before it.
                const int turn = battle->progress->turn.getInt();
                EXPECT_LE(turn, killed.highestTurn + 1) << "a turn that was never played";
                EXPECT_GE(turn, killed.turnOnDisk) << "older than a turn that was on the disk";
                player.answer(kResumeQuestion, "いいえ");
            }
            openStore(player);
            while (player.find<AlertView>()) player.answer(kThanks);
            EXPECT_TRUE(pendingReceipts::all().empty());
            EXPECT_TRUE(engine::StoreLedger::unfinished().empty());
        });
        const int premium = server.account(account.id).premium;
        EXPECT_TRUE(premium == kPackPremium || (premium == 0 && killed.paid == 0)) << "premium " << premium;
    }
};

TEST_F(Killed, WhileSaving) {
    ASSERT_FALSE(playUntilKilled("whole", fighterAccount(server), 0));
    const Progress whole = progress();
    std::printf("watched calls: downloads up to %d, the purchase up to %d, the battle up to %d\n",
                whole.phaseEnds[Downloads], whole.phaseEnds[Purchase], whole.phaseEnds[Battle]);
    ASSERT_GT(whole.phaseEnds[Downloads], 0);
    ASSERT_GT(whole.phaseEnds[Battle], whole.phaseEnds[Purchase]);
    ASSERT_GT(whole.phaseEnds[Purchase], whole.phaseEnds[Downloads]);

    for (int phase = Downloads; phase < kPhases; ++phase) {
        const int begin = phase == Downloads ? 0 : whole.phaseEnds[phase - 1];
        const int end = whole.phaseEnds[phase];
        for (int kill = 1; kill <= kKillsInEachPhase; ++kill) {
            const int stop = begin + (end - begin) * kill / (kKillsInEachPhase + 1) + 1;
            SCOPED_TRACE(fmt::format("killed at call {} of {}", stop, whole.phaseEnds[Battle]));
            const std::string device = fmt::format("killed-{}", stop);
            const TestServer::Account account = fighterAccount(server);
            ASSERT_TRUE(playUntilKilled(device, account, stop)) << "the launch ended before that call";
            const Progress killed = progress();
            diskWatch::stopAt(0);
            expectWholeFiles(device);
            expectGoesOn(device, account, killed);
            if (HasFatalFailure()) return;
        }
    }
}
