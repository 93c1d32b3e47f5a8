/*
 * Takes one account through the game's own screens and checks what the player sees, what the
 * server was asked and what is stored. Three plays follow each other against one server: the first
 * reads notices, claims a mission, edits the profile and sets a password; the second restores the
 * account on a tablet and resets its resources; the third goes back to the first device, which has
 * lost the account. The helpers depend on their order, since each starts from the screen, the
 * counts and the premium that the last one left. Texts and picture names serve to find what is to
 * be tapped.
 */
#include <filesystem>

#include "Classes/launch/SplashScene.h"
#include "Classes/launch/TitleScene.h"
#include "Classes/launch/home/InfoDetail.h"
#include "Classes/launch/settings/OtherMenuLayer.h"
#include "Classes/launch/settings/RestoreSettingLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/MainScene.h"
#include "platform/core/Files.h"
#include "platform/widget/EditBox.h"
#include "tests/support/Ink.h"
#include "tests/support/Journey.h"
#include "tests/support/Tags.h"

namespace {

constexpr const char* kDownload = "/resouce/get_master";
constexpr const char* kNews = "101.011.png";
constexpr const char* kMissions = "101.012.png";
constexpr const char* kWelcome = "魔導と時の世界へようこそ！";
// Ten characters, the most that the form allows. The quotation marks also show that a name is
// escaped on its way to the server and back.
constexpr const char* kNewName = "十もじの\"なまえ\"だ";
constexpr const char* kNewMessage = "十四もじのメッセージですよ！";
// Six characters, as the form demands. The second play types it again to restore the account.
constexpr const char* kPassword = "012345";

int premium() {
    return ZqData::getInstance()->user->premium;
}

void closePage(Player& player, const std::string& shot = {}) {
    player.waitFor<WebDialog>();
    player.wait(0.5);
    if (!shot.empty()) player.shot(shot);
    // The caption is looked for inside the dialog, as a screen beneath may have one of the same
    // text.
    player.tap(Query("とじる").in(Query::of<WebDialog>()));
    // A dialog on its way out could still catch the next tap.
    player.waitUntilGone(Query::of<WebDialog>());
}

void showAlert(Player& player, const std::string& text, const std::string& shot) {
    player.waitFor(text);
    player.wait(0.3);
    player.shot(shot);
}

// Boxes are counted from 0 in the order in which the query finds them: on the profile the name and
// then the message, on the tablet the restore id and then the password.
void fill(Player& player, int box, const std::string& text) {
    player.tap(Query::of<EditBox>().nth(box));
    player.type(text);
}

void readNews(Player& player, TestServer& server) {
    // Kept from the start, because the badge is compared with it again after a notice has been
    // opened.
    const int unread = ZqData::getInstance()->unreadInfoCount;
    EXPECT_TRUE(player.sees(Query(std::to_string(unread)).in(kNews)));
    player.tap(kNews);
    player.shot("news");
    EXPECT_EQ(server.requestCount("/info/get"), 0) << "the account check has just brought the notices";

    player.tap("時計の街の住人たち");
    closePage(player);
    // The first try at opening the notice is refused. No page may appear and the notice must stay
    // unread, so that the same tap can succeed afterwards.
    server.refuse("/info/open", 400);
    player.tap(kWelcome);
    player.settle();
    EXPECT_FALSE(player.find<InfoDetail>());
    EXPECT_EQ(ZqData::getInstance()->unreadInfoCount, unread);

    player.tap(kWelcome);
    player.waitFor<InfoDetail>();
    // Checked while the page is still open. The alert about the present may come only once the
    // page is closed.
    EXPECT_FALSE(player.find<AlertView>()) << "the present is announced after the page";
    closePage(player, "notice");
    showAlert(player, "ゲットしました！", "present");
    player.answer("50 個");
    EXPECT_EQ(premium(), 50);
    // Heights grow upwards, so the smaller y is the lower row.
    EXPECT_LT(centreOf(*player.waitFor(kWelcome)).y, centreOf(*player.waitFor("召喚チケットをプレゼント")).y)
        << "an opened notice sinks below the unopened";
    player.shot("news-opened");
    player.tap(kWelcome);
    closePage(player);
    // The refused try and the one that succeeded. Opening the notice once more, just above, asks
    // the server nothing.
    EXPECT_EQ(server.requestCount("/info/open"), 2);

    player.tap("イベント");
    closePage(player, "event-page");
    player.goBack();
    // One notice was opened successfully, so the badge has gone down by exactly one.
    EXPECT_TRUE(player.sees(Query(std::to_string(unread - 1)).in(kNews)));
    // Until now the notices came from the account check. After this time they count as old, and
    // opening the news makes the first request for them.
    player.skipTime(900);
    player.tap(kNews);
    player.waitFor(kWelcome);
    EXPECT_EQ(server.requestCount("/info/get"), 1);
    player.goBack();
}

void claimMission(Player& player, TestServer& server) {
    EXPECT_TRUE(player.sees(Query("1").in(kMissions)));
    player.tap(kMissions);
    player.shot("daily-missions");
    player.tap("ヴァルノトを3体売却する");
    // An unfinished mission is answered on the device, so the server must not hear of it.
    player.answer("まだクリアされていません。");
    EXPECT_EQ(server.requestCount("/mission/clear"), 0);

    player.tap("スペシャル");
    player.wait(0.5);
    player.shot("special-missions");
    // An achieved mission's stamp stands over the left of its row, clear of its reward's count.
    const auto* stamp = static_cast<const Label*>(player.find("クリア"));
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->getPosition(), (engine::Vec2{80, stamp->getParent()->getContentSize().height - 25}));
    const auto* count = static_cast<const Label*>(player.find(Query("x2").in(stamp->getParent())));
    ASSERT_TRUE(count);
    EXPECT_FALSE(overlap(inkOf(*stamp), inkOf(*count)));
    // The count may run past its goal, 4 of 3, while the share shown stops at 100%.
    player.tap("達成率　4/3(100%)");
    showAlert(player, "ミッションクリア", "mission-reward");
    player.answer("2 個");
    EXPECT_EQ(ZqData::getInstance()->getItemWithID(3001)->count, 2);
    // Claiming moves the goal from 3 to 5 and keeps the count at 4, which makes 80%. The mission
    // is open again, and nothing is left to claim.
    EXPECT_TRUE(player.sees("達成率　4/5(80%)"));
    player.goBack();
    EXPECT_FALSE(player.sees(Query("101.010.png").in(kMissions)));
}

void editProfile(Player& player, TestServer& server) {
    player.tap("ユーザー情報変更");
    player.shot("profile");
    // One case for each rule: a name of one character is too short, a name of two has the right
    // length but holds an emoji, and a good name comes with an emoji in the message.
    const struct {
        const char *name, *message, *refusal;
    } refused[] = {
        {"あ", "", "2文字以上、10文字以内で"},
        {"あ😀", "", "登録できない文字が"},
        {"あい", "やあ😀", "登録できない文字が"},
    };
    for (const auto& [name, message, refusal] : refused) {
        fill(player, 0, name);
        fill(player, 1, message);
        player.tap("登 録");
        player.answer(refusal);
    }
    fill(player, 0, kNewName);
    fill(player, 1, kNewMessage);
    player.tap("登 録");
    showAlert(player, "でよろしいですか？", "profile-question");
    // Declining must leave the form as it was and send nothing. The same entries are then
    // registered without being typed again.
    player.answer("でよろしいですか？", "いいえ");
    EXPECT_EQ(server.requestCount("/setting/confirm"), 0);
    player.tap("登 録");
    player.answer("でよろしいですか？", "はい");
    player.answer("ユーザー情報変更しました！");
    player.shot("profile-saved");
    player.goBack();
}

void setPassword(Player& player, TestServer& server) {
    const auto enter = [&](const std::string& password, const std::string& outcome) {
        fill(player, 0, password);
        player.tap("決 定");
        player.answer(outcome);
    };
    player.tap("データ引き継ぎ設定");
    player.shot("hand-over");
    EXPECT_EQ(dimmingOf(*player.find<RestoreSettingLayer>()), 200);
    // The menu's white captions, edged (70, 70, 35), part by 41 levels under the dimmer: 21 at best, on a face between.
    expectCalmUnder(player, *player.find<RestoreSettingLayer>(), Query::of<OtherMenuLayer>(), 23);
    // The form's refusals stand on the screen itself, above its parts; the server's answer on the hub.
    const auto alertOn = [&](const std::string& message) {
        player.waitFor(message);
        const Node* alert = player.find<AlertView>();
        // Without an alert the result is null, so the comparison fails and the test goes on. The
        // cast gives both returns of the lambda the same type.
        if (!alert) return static_cast<Node*>(nullptr);
        EXPECT_EQ(alert->getLocalZOrder(), 200) << message;
        return alert->getParent();
    };
    // One character short, so the form refuses it by itself and its alert hangs on the form's own
    // layer.
    fill(player, 0, "12345");
    player.tap("決 定");
    EXPECT_EQ(alertOn("6文字で入力してください。"), player.find<RestoreSettingLayer>());
    player.answer("6文字で入力してください。");
    fill(player, 0, kPassword);
    // This password passes the form and is turned down by the server, which is why the alert is
    // now expected on the main scene.
    server.refuse("/setting/set_cpass", 400);
    player.tap("決 定");
    EXPECT_EQ(alertOn("できませんでした。"), player.find<MainScene>());
    player.answer("できませんでした。");
    enter(kPassword, "設定されました！");
    player.shot("hand-over-set");
    EXPECT_TRUE(player.sees("＊＊＊＊＊＊"));
    // Once set, the password is shown only as six stars, and the button to set it is gone.
    EXPECT_FALSE(player.sees(kPassword) || player.sees("決 定"));
    EXPECT_EQ(ZqDataStore::getInstance()->getData(ZqDataStore::kChangeKeySetting), 1);
    player.tap("もどる");
    player.waitUntilGone(Query::of<RestoreSettingLayer>());
}

void readPages(Player& player) {
    // The rows are strings and not pointers, so that == below compares their text.
    for (const std::string row : {"イベント情報", "ヘルプ", "コピーライト", "利用規約"}) {
        player.tap(row);
        player.waitFor<WebDialog>();
        player.wait(0.5);
        // Of these four pages only the help has a way back within it.
        EXPECT_EQ(player.sees("もどる"), row == "ヘルプ");
        closePage(player, row == "ヘルプ" ? "help" : "");
    }
}

// The first five taps open the page as usual. The sixth brings up the question about a reset
// instead, which is left for the caller to answer.
void tapCreditsSixTimes(Player& player) {
    for (int tap = 1; tap <= 5; ++tap) {
        player.tap("クレジット");
        closePage(player);
    }
    player.tap("クレジット");
}

void resetResources(Player& player, TestServer& server) {
    // One downloaded picture stands for the whole folder of resources.
    const std::filesystem::path picture = Zq::getResoucePath() + "001/1.pvr.ccz";
    player.openMenu(Player::Menu::Other);
    tapCreditsSixTimes(player);
    showAlert(player, "リセットしますか？", "reset");
    player.answer("リセットしますか？", "いいえ");
    // This exists() belongs to std::filesystem, found through the type of its argument. It asks
    // the disk itself, while Files::exists below gives the game's own view.
    EXPECT_TRUE(exists(picture));

    // Declining has used up the taps, so the question takes another six.
    tapCreditsSixTimes(player);
    player.answer("リセットしますか？", "はい");
    player.waitFor<TitleScene>();
    // The removal is the writer's to make; the game already reads the folder as gone.
    EXPECT_FALSE(engine::Files::exists(picture));
    engine::Files::waitForSaves();
    EXPECT_FALSE(exists(picture));
    // With the version back at 0, the next login downloads everything again, and the picture
    // returns.
    EXPECT_EQ(ZqData::getInstance()->patchVersion, 0);
    player.logIn();
    EXPECT_TRUE(exists(picture));

    const int version = server.bumpPatchVersion();
    // The login after the reset made a download of its own. Clearing the list lets the count below
    // cover only the one caused by the new version.
    server.clearRequests();
    player.openMenu(Player::Menu::Other);
    player.tap("タイトルに戻る");
    player.answer("タイトルに戻りますか？", "はい");
    player.logIn();
    EXPECT_EQ(server.requestCount(kDownload), 1);
    EXPECT_EQ(ZqData::getInstance()->patchVersion, version);
}

}  // namespace

TEST_F(Journey, Account) {
    // The granted count of 4 is what claimMission meets as 4 of 3.
    const auto account = server.makeAccount({.grant = {.rank = 4, .counters = {{3, 4}}}});
    play([&](Player& player) {
        player.logIn(account);
        player.wait(0.5);
        player.shot("home");
        readNews(player, server);
        claimMission(player, server);
        player.openMenu(Player::Menu::Other);
        player.shot("other-menu");
        editProfile(player, server);
        setPassword(player, server);
        readPages(player);
    });
    // Read from the server, so the new name and message must have got there and not just onto the
    // screen. The restore id for the tablet comes from the same place.
    const TestServer::AccountState saved = server.account(account.id);
    EXPECT_EQ(saved.name, kNewName);
    EXPECT_EQ(saved.message, kNewMessage);

    play("tablet", [&](Player& player) {
        player.tap("データ引き継ぎ");
        fill(player, 0, saved.restoreId);
        fill(player, 1, kPassword);
        player.tap("決 定");
        player.answer("正常に完了しました！");
        player.wait(0.3);
        EXPECT_FALSE(player.sees("900.010.png")) << "the hand-over button goes once there is an account";
        player.logIn();
        EXPECT_EQ(ZqData::getInstance()->user->name, kNewName);
        // The present from the notice was opened on the other device, so the amount has moved over
        // with the account.
        EXPECT_EQ(premium(), 50);
        resetResources(player, server);
    });
    // The first device still holds its old login. The server no longer accepts it, so the title
    // leads to a message and back to the splash screen instead of home.
    play([&](Player& player) {
        player.passTitle();
        showAlert(player, "データを移行した可能性が", "handed-over");
        player.answer("データを移行した可能性が");
        player.waitFor<SplashScene>();
    });
}
