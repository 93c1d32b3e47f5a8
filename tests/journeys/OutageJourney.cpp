/*
 * Leads one player through the events that break off a session: a dead server, maintenance, new
 * data, a change of day and a newer app. Each step provokes its event by a request, a menu or time
 * away, answers the alert and gets the player ready for the next step. The step for the newer app
 * must come last, because it ends on the title scene without logging in again.
 */
#include "Classes/launch/SplashScene.h"
#include "Classes/launch/TitleScene.h"
#include "Classes/launch/home/InfoLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/LoadingView.h"
#include "platform/core/Files.h"
#include "tests/support/Journey.h"

namespace {

constexpr const char* kWelcome = "魔導と時の世界へようこそ！";
constexpr const char* kLinkError = "通信エラーが発生しました。";
constexpr const char* kMaintenance = "現在メンテナンス中です。";
constexpr const char* kNewDay = "日付が変わりました。";
constexpr int kDay = 86400;

void meetAlert(Player& player, const std::string& text, const std::string& shot) {
    player.waitFor(text);
    player.wait(0.3);
    player.shot(shot);
    player.answer(text);
}

/// From home, makes the hub send a request.
void openPresent(Player& player) {
    player.tap("101.011.png");
    player.tap(kWelcome);
}

void stayAway(Player& player, int seconds) {
    player.goToBackground();
    player.skipTime(seconds);
    player.returnToForeground();
    player.settle();
}

void loseTheServer(Player& player, TestServer& server) {
    server.stop();
    openPresent(player);
    meetAlert(player, kLinkError, "server-down");
    player.waitUntilGone(Query::of<LoadingView>());
    EXPECT_TRUE(player.find<InfoLayer>()) << "the screen stays, for another try";

    // The server is still down here, so passing the title brings the same error and leads back to
    // the splash scene; the restart must precede the login.
    player.openMenu(Player::Menu::Other);
    player.tap("タイトルに戻る");
    player.answer("タイトルに戻りますか？", "はい");
    player.passTitle();
    player.answer(kLinkError);
    player.waitFor<SplashScene>();
    server.restart();
    player.logIn();
}

void meetMaintenance(Player& player, TestServer& server) {
    server.setMaintenance(true);
    openPresent(player);
    meetAlert(player, kMaintenance, "maintenance");
    player.passTitle();
    player.answer(kMaintenance);
    server.setMaintenance(false);
    player.wait(1);
    player.logIn();
}

void meetNewData(Player& player, TestServer& server) {
    const int version = server.bumpRebootVersion();
    stayAway(player, 60);
    meetAlert(player, "更新データがあります。", "new-data");
    player.logIn();
    EXPECT_EQ(ZqData::getInstance()->rebootVersion, version);
}

/// The account check replaces the notices under the open news screen.
void returnToTheNews(Player& player, TestServer& server) {
    player.tap("101.011.png");
    player.settle();
    const int checks = server.requestCount("/auth/check");
    // Five seconds away must cause no account check, while the 600 further down must cause exactly
    // one.
    stayAway(player, 5);
    EXPECT_EQ(server.requestCount("/auth/check"), checks);

    // The reference keeps the label alive through the exchange of notices, and the new text is
    // read from this same label afterwards.
    const RefPtr<Label> age = dynamic_cast<Label*>(player.waitFor("前"));
    const std::string before = age->getString();
    stayAway(player, 600);
    EXPECT_EQ(server.requestCount("/auth/check"), checks + 1);
    player.wait(2);
    EXPECT_NE(age->getString(), before);

    const int unread = ZqData::getInstance()->unreadInfoCount;
    player.tap("召喚チケットをプレゼント");
    player.tap("とじる");
    player.answer("ゲットしました！");
    EXPECT_EQ(ZqData::getInstance()->unreadInfoCount, unread - 1);
    // The notices vanish from the data while their screen is open, which must survive two seconds
    // of frames and still close.
    ZqData::getInstance()->infos.reset();
    player.wait(2);
    player.goBack();
}

// The first day passes in the foreground and shows when the menu is opened; the second passes in
// the background and shows on return.
void meetNewDays(Player& player) {
    player.skipTime(kDay);
    player.wait(1);
    player.openMenu(Player::Menu::Other);
    meetAlert(player, kNewDay, "new-day");
    player.logIn();

    stayAway(player, kDay);
    player.answer(kNewDay);
    player.logIn();
}

void meetNewVersion(Player& player, TestServer& server) {
    server.setAppLevel(3);
    openPresent(player);
    meetAlert(player, "最新バージョンがストアにて", "new-version");
    player.waitFor<TitleScene>();
    // A missing log reads as empty text, so it fails the check instead of going unnoticed.
    EXPECT_NE(Files::read(Zq::getResoucePath() + "events.log").value_or("").find("open http"), std::string::npos);
}

}  // namespace

TEST_F(Journey, Outage) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        player.logIn(account);
        loseTheServer(player, server);
        meetMaintenance(player, server);
        returnToTheNews(player, server);
        meetNewData(player, server);
        meetNewDays(player);
        meetNewVersion(player, server);
    });
}
