#include <thread>

#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqHooks.h"
#include "Classes/shop/store/PendingReceipts.h"
#include "Classes/shop/store/ZqPurchaseClass.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/WebDialog.h"
#include "common/Settings.h"
#include "common/StoreReceipt.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "tests/support/Journey.h"

using Fault = TestServer::Fault;

namespace {

constexpr const char* kCheckPath = "/purchase/finish_and";
constexpr const char* kThanks = "voz の購入が\n正常に完了しました！";
constexpr const char* kNotAccepted = "認証サーバにてエラーが\n発生しました。\n\n( 501 )";
constexpr const char* kLinkError = "通信エラーが発生しました";

int premium() {
    return ZqData::getInstance()->user->premium;
}

/// By the header's button, which also opens it anew.
void openStore(Player& player) {
    player.settle();
    player.tap("100.006.png");
    player.wait(0.3);
    player.settle();
}

/// The packs hold 5, 30, 65, ... voz.
void choosePack(Player& player, int row) {
    player.tap(Query("購入").nth(row));
    player.waitFor("購入する");
    player.wait(0.3);
}

void pay(Player& player, int row) {
    choosePack(player, row);
    player.tapAt(centreOf(*player.find("購入する")));
}

}  // namespace

TEST_F(Journey, Store) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        player.logIn(account);
        openStore(player);
        player.wait(0.4);
        player.shot("packs");
        EXPECT_TRUE(player.sees("価格  ¥1,200"));
        for (const char* page : {"voz\n利用規約", "特定商取引法に\n基づく表示"}) {
            player.tap(page);
            player.waitFor<WebDialog>();
            player.wait(0.5);
            player.shot("page");
            player.tap("とじる");
            player.waitUntilGone(Query::of<WebDialog>());
        }

        choosePack(player, 0);
        player.screenshot("sheet");
        player.tap("キャンセル");
        player.answer("購入処理に失敗または\nキャンセルしました。\n\n( 500 )");
        EXPECT_EQ(server.requestCount(kCheckPath), 0);

        pay(player, 1);
        player.waitFor(kThanks);
        player.wait(0.4);
        player.shot("bought");
        player.answer(kThanks);
        EXPECT_EQ(premium(), 30);
        EXPECT_EQ(ZqPurchaseClass::getReceipt(), "");
        EXPECT_EQ(ZqPurchaseClass::getSignature(), "");
        const std::string token = common::Settings::current().attributionEvents.purchase.at(30);
        EXPECT_NE(Files::read(dataDirectory() / "events.log")->find(token + " 600 JPY"), std::string::npos);

        player.drag({300, 400}, {300, 1000});
        player.wait(1.5);
        player.shot("last-pack");

        // A forged receipt is refused at every visit, and does not hold up the genuine one behind it.
        server.refuse(kCheckPath, 400);
        openStore(player);
        pay(player, 0);
        player.answer(kNotAccepted);
        const std::string forged = common::StoreReceipt::issue("voz_360", Zq::getTime()).toText();
        pendingReceipts::keep({forged, common::StoreReceipt::sign(forged, "a guess")}, {});
        openStore(player);
        player.answer(kThanks);
        player.answer(kNotAccepted);
        openStore(player);
        player.answer(kNotAccepted);
        EXPECT_EQ(premium(), 35);
        EXPECT_EQ(pendingReceipts::all().size(), 1u);

        player.goBack();
        EXPECT_EQ(player.hub()->currentLayer->screenId, ScreenId::Shop);
    });
    const auto state = server.account(account.id);
    EXPECT_EQ(state.premium, 35);
    EXPECT_EQ(state.counters.at(2), 30) << "a resent receipt is not counted";
}

// Each launch first collects what the one before it paid for.
TEST_F(Journey, StoreInterrupted) {
    const auto account = server.makeAccount();
    const auto launch = [&](int expected, const Script& script) {
        play([&](Player& player) {
            player.logIn(account);
            openStore(player);
            while (player.find<AlertView>()) player.answer(kThanks);
            ASSERT_EQ(premium(), expected);
            ASSERT_EQ(server.account(account.id).premium, expected);
            ASSERT_TRUE(pendingReceipts::all().empty());
            script(player);
        });
    };
    // Killed when the store has the money but the game has no receipt yet.
    launch(0, [&](Player& player) {
        ZqHooks::get().finishPurchase = [&](auto&&...) { player.kill(); };
        pay(player, 0);
        player.waitUntil("the end", [] { return false; });
    });
    // Killed with the receipt both in the game's files and in the store's ledger.
    launch(5, [&](Player& player) {
        server.fail(kCheckPath, Fault::DropBefore);
        ZqHooks::get().finishPurchase = [&, finish = ZqHooks::get().finishPurchase](auto&&... arguments) {
            const int sent = server.requestCount(kCheckPath);
            finish(arguments...);
            // The check goes out once the receipt is on the disk.
            engine::Files::waitForSaves();
            engine::MainThread::runPosted();
            while (server.requestCount(kCheckPath) == sent) std::this_thread::yield();
            player.kill();
        };
        pay(player, 0);
        player.waitUntil("the end", [] { return false; });
    });
    // The link is cut before the server has credited one purchase, and after it has credited the next.
    launch(10, [&](Player& player) {
        for (const Fault fault : {Fault::DropBefore, Fault::DropAfter}) {
            server.fail(kCheckPath, fault);
            pay(player, 1);
            player.answer(kLinkError);
            player.answer(kNotAccepted);
        }
        EXPECT_EQ(pendingReceipts::all().size(), 2u);
    });
    // The screen goes while the sheet is up; then the game is killed while the server's answer is on its way.
    launch(70, [&](Player& player) {
        choosePack(player, 0);
        Zq::goTitleScene();
        player.wait(2);
        player.tap("購入する");
        player.waitUntil("the credit", [&] { return premium() == 75; });
        player.logIn();

        server.refuse("/purchase/get", 400);
        openStore(player);
        EXPECT_FALSE(player.sees("価格"));
        openStore(player);
        server.fail(kCheckPath, Fault::Hold);
        player.setWaitsForNetwork(false);
        pay(player, 0);
        while (server.account(account.id).premium != 80) player.step();
        player.kill();
    });
    launch(80, [](Player&) {});
}
