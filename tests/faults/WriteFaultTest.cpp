// Each system call of a write fails, or is the last of its process, in turn. The next launch must go on from the files.

#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "Classes/battle/BattleData.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqHooks.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/shop/store/PendingReceipts.h"
#include "Classes/shop/store/ZqPurchaseClass.h"
#include "common/Settings.h"
#include "common/StoreReceipt.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "platform/device/StoreLedger.h"
#include "tests/faults/FaultyDisk.h"
#include "tests/support/ModelFixture.h"
#include "tests/support/Saves.h"
#include "tests/support/TestServer.h"

using common::Settings;
using faultyDisk::Fault;

namespace {

/// The client in one process, on a data directory that outlasts it.
class Launch final : public BareClient {
public:
    Launch(const TestServer& server, const std::filesystem::path& dataDirectory) {
        Settings::setCurrent(Settings::load(server.settingsPath()));
        Files::setRoots(dataDirectory, dataDirectory);
        ZqHooks::get().showAlert = [](const auto&, const auto&, const ZqHooks::Action& close) { close(); };
        ZqHooks::get().finishPurchase = [](int status, const std::string& receipt, const std::string& signature) {
            ZqPurchaseClass::getInstance()->finish(ZqPurchaseClass::Status{status}, receipt, signature);
        };
        ZqNativeClass::registerNativeEntries();
        data().patchVersion = INT_MAX;
        settle();
    }

    using BareClient::json;

    bool openSession() {
        return statusOf([](auto done) { ZqApiAuth::check(done, false); }) == ApiStatus::Ok;
    }

    static void cutLink() {
        Settings settings = Settings::current();
        settings.apiBaseUrl.clear();
        Settings::setCurrent(settings);
    }

    /// Until no thread has anything left to report, nor any work that the last reports started: a receipt's check,
    /// for one, goes out from the report that its save has reached the disk.
    static void settle() {
        do {
            MainThread::waitForWork(std::chrono::minutes(1));
        } while (MainThread::runPosted() || MainThread::hasPendingWork());
    }
};

class WriteFault : public testing::Test {
protected:
    /// What the writing launch came to.
    enum Outcome : int { Unhindered = 10, ReportedSuccess, ReportedNothing, Killed };

    struct Scenario {
        std::function<void(Launch&)> prepare;
        /// True when the game was told that the write succeeded.
        std::function<bool(Launch&)> write;
        /// In the next launch. `mustBeNew` is false when the old content would do too.
        std::function<void(Launch&, bool mustBeNew)> check;
    };

    void spoilEveryCall(const Scenario& scenario) {
        for (const Fault fault : {Fault::FailOnce, Fault::FailForGood, Fault::Kill}) {
            int call = 0;
            while (!HasFailure() && spoil(scenario, fault, call) != Unhindered) ++call;
            EXPECT_TRUE(call > 0 || HasFailure()) << "no system call was intercepted";
        }
    }

    /// A store purchase of the smallest pack, paid and waiting to be reported.
    static void pay(const std::string& orderId) {
        const std::string receipt = common::StoreReceipt{orderId, "voz_5", 1}.toText();
        const SignedReceipt purchase{receipt, common::StoreReceipt::sign(receipt, Settings::current().storeReceiptKey)};
        ASSERT_TRUE(saveAndWait([&](auto done) { StoreLedger::add(purchase, done); }));
    }

    /// What the store screen does when it opens.
    static void visitStore() {
        ZqNativeClass::addTransactionObserver();
        ZqPurchaseClass::getInstance()->restore({});
        Launch::settle();
    }

    TempDirectory scratch;
    TestServer server{scratch / "server"};
    TestServer::Account account;  ///< A new one for each fault; its code is on the device.

    int launch(const std::function<int(Launch&)>& script) {
        std::fflush(nullptr);
        const pid_t process = fork();
        if (process == 0) {
            int result = EXIT_FAILURE;
            // The launch's own scratch directory would outlast a kill.
            setenv("TMPDIR", scratch.path().c_str(), 1);
            Launch game(server, scratch / account.id);
            EXPECT_NO_THROW(result = script(game));
            Files::waitForSaves();
            std::fflush(nullptr);
            _exit(HasFailure() ? EXIT_FAILURE : result);
        }
        int status = 0;
        waitpid(process, &status, 0);
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        return WTERMSIG(status) == SIGKILL ? int{Killed} : EXIT_FAILURE;
    }

private:
    int spoil(const Scenario& scenario, Fault fault, int call) {
        SCOPED_TRACE(fmt::format("fault {} at call {}", static_cast<int>(fault), call));
        account = server.makeAccount();
        const int outcome = launch([&](Launch& game) {
            ZqData::saveWithCode(account.code);
            scenario.prepare(game);
            Files::waitForSaves();
            faultyDisk::arm(fault, call);
            const bool reported = scenario.write(game);
            Files::waitForSaves();
            return !faultyDisk::hasStruck() ? Unhindered : reported ? ReportedSuccess : ReportedNothing;
        });
        EXPECT_GE(outcome, Unhindered);
        const int checked = launch([&](Launch& game) {
            scenario.check(game, outcome == Unhindered || outcome == ReportedSuccess);
            return 0;
        });
        EXPECT_EQ(checked, 0);
        return outcome;
    }
};

/// One creature against one enemy, whose HP tells the turn too.
SavedBattle battleAt(Launch& game, int turn) {
    return {ZqObjBattle::make(game.json(fmt::format(R"({{"tr":{}}})", turn))),
            ZqObjRoom::make(game.json(R"({"qi":1})")),
            ZqObjMember::makeSeated(game.json(R"([{"i":1,"v":1}])")),
            {ZqObjStageEnemy::make(game.json(fmt::format(R"([{{"i":1,"r":3,"h":99,"hp":{}}}])", turn + 1)))}};
}

void loadSpecies(Launch& game) {
    ZqMaster::getInstance()->mobTable = ZqMstMob::makeMap(game.json(R"([{"i":1,"h":200}])"));
}

}  // namespace

TEST_F(WriteFault, TheAccountIsTheOldOrTheNew) {
    const TestServer::Account other = server.makeAccount();
    spoilEveryCall(
        {.prepare = [](Launch&) {},
         .write = [&](Launch&) { return saveAndWait([&](auto done) { ZqData::saveWithCode(other.code, done); }); },
         .check =
             [&](Launch& game, bool mustBeNew) {
                 const std::string code = ZqData::loadWithCode();
                 EXPECT_TRUE(code == other.code || (code == account.code && !mustBeNew));
                 EXPECT_TRUE(game.openSession());
                 // Nothing that the fault left behind is in the way.
                 EXPECT_TRUE(saveAndWait([&](auto done) { ZqData::saveWithCode(account.code, done); }));
                 EXPECT_EQ(ZqData::loadWithCode(), account.code);
             }});
}

TEST_F(WriteFault, ThePendingCountersReachTheServerAllOldOrAllNew) {
    const auto keep = [](int count) {
        ZqDataStore::getInstance()->setDataCash(ZqDataStore::kMobMixCount, count);
        ZqDataStore::getInstance()->setData(ZqDataStore::kMobSellCount, count, true);
        return false;
    };
    spoilEveryCall({.prepare = [&](Launch&) { keep(1); },
                    .write = [&](Launch&) { return keep(2); },
                    .check =
                        [&](Launch& game, bool mustBeNew) {
                            ASSERT_TRUE(game.openSession());
                            ZqDataStore::getInstance()->restore();
                            ZqApiAuth::start({});
                            Launch::settle();
                            std::map<int, int> counters = server.account(account.id).counters;
                            const int fusions = counters[std::stoi(ZqDataStore::kMobMixCount)];
                            EXPECT_TRUE(fusions == 2 || (fusions == 1 && !mustBeNew)) << fusions;
                            EXPECT_EQ(counters[std::stoi(ZqDataStore::kMobSellCount)], fusions);
                        }});
}

TEST_F(WriteFault, EveryPaidReceiptIsCreditedOnce) {
    // Without a link the receipts are stored, and the older is set aside. With one they are also struck off.
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "with a link" : "without a link");
        const auto prepare = [&](Launch&) {
            const Settings online = Settings::current();
            Launch::cutLink();
            pay(account.id + "-older");
            visitStore();
            pay(account.id + "-newer");
            if (linked) Settings::setCurrent(online);
        };
        const auto check = [&](Launch&, bool) {
            visitStore();
            EXPECT_EQ(server.account(account.id).premium, 2 * 5);
            EXPECT_TRUE(pendingReceipts::all().empty());
            EXPECT_TRUE(StoreLedger::unfinished().empty());
        };
        const auto write = [](Launch&) {
            visitStore();
            return false;
        };
        spoilEveryCall({prepare, write, check});
    }
}

TEST_F(WriteFault, TheServerHearsOfAReceiptOnlyOnceItsKeepingIsOver) {
    // Held: the check waits for the receipt to reach the disk. Failed: it goes out all the same, and the store keeps
    // the purchase unfinished.
    for (const Fault fault : {Fault::Hold, Fault::FailForGood}) {
        SCOPED_TRACE(fault == Fault::Hold ? "held" : "failed");
        account = server.makeAccount();
        const int outcome = launch([&](Launch&) {
            ZqData::saveWithCode(account.code);
            pay(account.id + "-bought");
            Files::waitForSaves();
            server.clearRequests();
            faultyDisk::arm(fault, 0);
            ZqNativeClass::addTransactionObserver();
            if (fault == Fault::Hold) {
                const auto runWhile = [](const std::function<bool()>& going) {
                    while (going()) {
                        MainThread::waitForWork(std::chrono::milliseconds(5));
                        MainThread::runPosted();
                    }
                };
                // Long enough for a check sent at once to have arrived many times over.
                const auto runFor = [&](std::chrono::milliseconds time) {
                    const auto end = std::chrono::steady_clock::now() + time;
                    runWhile([&] { return std::chrono::steady_clock::now() < end; });
                };
                const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
                runWhile([&] { return !faultyDisk::isHolding() && std::chrono::steady_clock::now() < limit; });
                runFor(std::chrono::milliseconds(500));
                EXPECT_TRUE(faultyDisk::isHolding());
                EXPECT_EQ(server.requestCount("/purchase/finish_and"), 0) << "checked before the receipt was kept";
                // A visit of the store meanwhile finds the receipt that is on its way, and resends it once it is kept.
                EXPECT_TRUE(ZqPurchaseClass::getInstance()->restore({}));
                runFor(std::chrono::milliseconds(500));
                EXPECT_EQ(server.requestCount("/purchase/finish_and"), 0) << "resent before the receipt was kept";
                faultyDisk::release();
            }
            Launch::settle();
            EXPECT_EQ(server.requestCount("/purchase/finish_and"), fault == Fault::Hold ? 2 : 1);
            EXPECT_EQ(server.account(account.id).premium, 5);
            EXPECT_EQ(StoreLedger::unfinished().size(), fault == Fault::Hold ? 0u : 1u);
            return 0;
        });
        EXPECT_EQ(outcome, 0);
    }
}

TEST_F(WriteFault, TheResumeFileHoldsThisTurnOrTheLast) {
    spoilEveryCall(
        {.prepare =
             [](Launch& game) {
                 loadSpecies(game);
                 ASSERT_TRUE(saveAndWait([&](auto done) { BattleData::write(battleAt(game, 4), done); }));
             },
         .write =
             [](Launch& game) { return saveAndWait([&](auto done) { BattleData::write(battleAt(game, 5), done); }); },
         .check =
             [](Launch& game, bool mustBeNew) {
                 loadSpecies(game);
                 const std::optional<SavedBattle> battle = BattleData::read();
                 ASSERT_TRUE(battle);
                 const int turn = battle->progress->turn;
                 EXPECT_TRUE(turn == 5 || (turn == 4 && !mustBeNew)) << turn;
                 EXPECT_EQ(battle->waves[0]->enemies[0]->hp, turn + 1);
             }});
}

using FirstSave = ModelFixture;

TEST_F(FirstSave, ThatFailsLeavesNoEarlierBattle) {
    SavedBattle battle{ZqObjBattle::make(), makeRef<ZqObjRoom>(), {}, {}};
    ASSERT_TRUE(saveAndWait([&](auto done) { BattleData::write(battle, done); }));
    faultyDisk::arm(Fault::FailOnce, 0);
    EXPECT_FALSE(saveAndWait([&](auto done) { BattleData::write(battle, done); }));
    EXPECT_FALSE(BattleData::checkSaveData());
}

TEST_F(FirstSave, ThatTheSceneMakesTellsWhetherItReachedTheDisk) {
    ZqMaster::getInstance()->mobTable = ZqMstMob::makeMap(json(R"([{"i":1,"h":200}])"));
    const RefPtr<BattleScene> scene = BattleScene::create();
    scene->setBattleData(ZqObjBattle::make());
    scene->setRoom(makeRef<ZqObjRoom>());
    scene->setMember(ZqObjMember::makeSeated(json(R"([{"i":1,"v":1}])")));
    scene->setEnemy(RecordList<ZqObjStageEnemy>{{ZqObjStageEnemy::make(json(R"([{"i":1,"r":3,"h":99,"hp":1}])"))}});
    for (const bool spoilt : {false, true}) {
        if (spoilt) faultyDisk::arm(Fault::FailOnce, 0);
        bool queued = false;
        EXPECT_EQ(saveAndWait([&](auto done) { queued = BattleData::save(scene.get(), done); }), !spoilt);
        EXPECT_TRUE(queued);
    }
}

using AnAddition = ModelFixture;

TEST_F(AnAddition, ThatIsBeingMadeIsReadOnce) {
    const std::string log = Files::getWritablePath() + "log";
    Files::append(log, "a\n", 100);
    Files::waitForSaves();
    // Its open and write go well, and its close then waits: the bytes are on the disk, and it is still being made.
    faultyDisk::arm(Fault::Hold, 2);
    Files::append(log, "b\n", 100);
    while (!faultyDisk::isHolding()) std::this_thread::yield();
    EXPECT_EQ(Files::read(log), "a\nb\n");
    faultyDisk::release();
    Files::waitForSaves();
    EXPECT_EQ(Files::read(log), "a\nb\n");
}
