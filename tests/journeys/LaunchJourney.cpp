/*
 * Plays the start of the game against a test server: opening, registration, downloads and login
 * bonus, and then the ways in which a launch can be refused, cut or broken. The helpers each play
 * one stretch of screens and leave the player where the next begins, so FirstLaunch has to call
 * them in the order of the screens. Launches on the same device share its stored data, so what one
 * leaves behind decides what the next one shows and fetches. The server's request counts tell
 * which of the steps a launch really took.
 */
#include "Classes/launch/LoginBonusLayer.h"
#include "Classes/launch/RegistNameLayer.h"
#include "Classes/launch/RestoreLayer.h"
#include "Classes/launch/SplashScene.h"
#include "Classes/launch/TitleScene.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/WebDialog.h"
#include "platform/audio/Audio.h"
#include "platform/core/Files.h"
#include "platform/widget/EditBox.h"
#include "tests/support/Ink.h"
#include "tests/support/Journey.h"
#include "tests/support/Tags.h"

namespace {

constexpr const char* kDownload = "/resouce/get_master";
constexpr const char* kName = "とけい職人";

void talkUntil(Player& player, const Query& query) {
    player.tapAtUntil({5, 5}, query.description(), [&] { return player.sees(query); });
}

// The agreement is the label of the button to press. After a refusal the talk leads back to the
// terms, which is why registerPlayer can call this twice in a row.
void readTerms(Player& player, const std::string& agreement) {
    talkUntil(player, Query::of<WebDialog>());
    // Bound to the dialog, so that the same word in another text on the screen cannot end the
    // wait.
    player.waitFor(Query("利用規約").in(Query::of<WebDialog>()));
    player.wait(0.5);
    player.shot("terms");
    player.tap("とじる");
    talkUntil(player, "利用規約に同意しますか？");
    player.answer("利用規約に同意しますか？", agreement);
}

// Returns without waiting for the outcome; the caller answers the alert that follows, be it a
// complaint or the question whether the name is right.
void enterName(Player& player, const std::string& name) {
    player.tap(Query::of<EditBox>());
    player.type(name);
    player.tap("決 定");
}

void watchOpening(Player& player) {
    player.wait(1.5);
    player.shot("splash");
    player.waitFor("このアプリは基本無料で遊べます。");
    player.waitFor<TitleScene>();
    player.wait(1.8);
    player.shot("opening");
    // Taken before the tap, so that the last check has the intro's file to compare with.
    const std::string intro = Audio::getMusicFile();
    player.tapAt(Player::kMiddle);
    player.wait(9);
    EXPECT_FALSE(player.sees("New Game")) << "a tap during the opening does nothing";
    EXPECT_FALSE(player.sees("ID: "));
    player.shot("title");
    player.wait(0.5);
    EXPECT_NE(Audio::getMusicFile(), intro) << "the main theme follows the intro";
}

// Declines each question once before accepting it: refusing new data leads back to the title,
// refusing the terms back to the terms. The name is then turned down twice, for its length and for
// its characters, before a valid one goes through.
void registerPlayer(Player& player) {
    player.passTitle();
    player.answer("新規データでゲームを", "いいえ");
    player.passTitle();
    player.answer("新規データでゲームを", "はい");
    talkUntil(player, "あかりをくれヌプ。");
    player.shot("dark-room");
    talkUntil(player, "旅立ちの書を確認するヌプ。");
    player.shot("guide");
    readTerms(player, "いいえ");
    readTerms(player, "はい");

    talkUntil(player, Query::of<RegistNameLayer>());
    player.wait(0.3);
    player.shot("name");
    enterName(player, "あ");
    player.answer("2文字以上 10文字以内");
    // Long enough for the minimum of two, so it passes the check that stopped the name before it
    // and reaches the one for characters.
    enterName(player, "あ😀");
    player.answer("登録できない文字が");
    enterName(player, kName);
    player.answer(kName, "はい");
    player.waitFor("登録がうまくいったヌプ。");
}

void takeLoginBonus(Player& player) {
    // The long limit is needed on a first launch, where the whole download comes before the bonus.
    player.waitFor<LoginBonusLayer>(120);
    player.wait(2.2);
    player.screenshot("bonus-wheel");
    player.tapAt(Player::kMiddle);
    // The tap before this wait falls into the animation and must be without effect; the one after
    // it brings up the alert.
    player.wait(3.5);
    EXPECT_FALSE(player.find<AlertView>()) << "a tap during the animation does nothing";
    player.shot("bonus-revealed");
    player.tapAt(Player::kMiddle);
    player.wait(0.4);
    player.shot("bonus-alert");
    player.answer("ログイン 1日目");
}

}  // namespace

TEST_F(Journey, FirstLaunch) {
    play([&](Player& player) {
        watchOpening(player);
        registerPlayer(player);
        talkUntil(player, "データダウンロード中...");
        player.wait(1);
        player.screenshot("loading");
        takeLoginBonus(player);
        player.waitFor("ようやく来たヌプね。");
        player.shot("home");
        EXPECT_EQ(ZqData::getInstance()->user->name, kName);
        EXPECT_EQ(Zq::getTutorialNo(), TutorialNo::Quest);
    });
    const int allFiles = server.requestCount(kDownload);
    // Guards the comparisons below: a launch that fetched next to nothing would make the later
    // zero meaningless and the remainder after 20 files wrong.
    EXPECT_GT(allFiles, 50);
    ASSERT_EQ(server.accountIds().size(), 1u);

    // From here the counts belong to the second launch alone, which must check the account once
    // and fetch no file again.
    server.clearRequests();
    play([&](Player& player) {
        player.waitFor("900.005.png");
        EXPECT_TRUE(player.sees("ID: "));
        EXPECT_FALSE(player.sees("データ引き継ぎ"));
        player.logIn();
    });
    EXPECT_EQ(server.requestCount("/auth/check"), 1);
    EXPECT_EQ(server.requestCount(kDownload), 0);

    // Another device is killed in mid-download, and then fetches just the rest.
    const auto account = server.makeAccount();
    play("tablet", [&](Player& player) {
        player.storeAccount(account);
        player.passTitle();
        // The total is left open, as the text is matched in part; the kill comes once 20 files are
        // counted as done.
        player.waitFor("\n(20/");
        player.kill();
    });
    server.clearRequests();
    play("tablet", [&](Player& player) {
        player.passTitle();
        // The counter restarts at 0 with just the missing files as its total. Had the first launch
        // fetched 120, this would read (0/100); a file counted before the kill but not kept would
        // raise the total and fail the wait.
        player.waitFor(fmt::format("(0/{})", allFiles - 20));
        player.waitUntil("the hub", [&] { return player.hub() != nullptr; });
    });
}

// One launch meets all the setbacks in turn. Each has to end at a place from which passTitle
// works, or the next cannot begin.
TEST_F(Journey, LaunchSetbacks) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        player.tap("データ引き継ぎ");
        player.tap("データ引き継ぎID");
        player.type("nobody");
        player.tap("引き継ぎパスワード");
        player.type("12345");
        player.shot("hand-over");
        EXPECT_EQ(dimmingOf(*player.find<RestoreLayer>()), 200);
        // The title's logo and frame draw nothing under the instructions' lines, which stand on the dimmed pane.
        const auto* instructions = dynamic_cast<const engine::Label*>(player.find("<< データ引き継ぎ >>"));
        ASSERT_TRUE(instructions);
        const auto lines = writtenLinesOf(*instructions, Zq::kTextFont, 30);
        // Without this count, a search that found no lines would let the loop below pass
        // unchecked.
        EXPECT_EQ(lines.size(), 6);
        for (engine::Node* picture : player.findAll(Query("900.001.png"))) {
            for (const engine::Rect& line : lines) {
                EXPECT_EQ(inkOf(static_cast<engine::Sprite&>(*picture), line).size.width, 0) << line.origin.y;
            }
        }
        player.tap("決 定");
        player.answer("6文字で入力してください。");
        // The field is found by the five characters it now shows. They were turned down on the
        // device, so the server sees a single restore request, the one with six.
        player.tap("12345");
        player.type("123456");
        player.tap("決 定");
        player.answer("できませんでした。");
        player.waitUntilGone(Query::of<RestoreLayer>());
        EXPECT_EQ(server.requestCount("/auth/restore"), 1);

        player.storeAccount(account);
        server.refuse("/auth/check", 400);
        player.passTitle();
        player.answer("データを移行した可能性が");
        player.waitFor<SplashScene>();

        server.fail(kDownload, TestServer::Fault::DropBefore);
        player.passTitle();
        player.answer("タイトルに戻ります。");

        // A sheet whose texture is damaged stands in front of the packaged one.
        Files::createDirectory(dataDirectory() / "101");
        Files::write(dataDirectory() / "101/001.pvr.ccz", "damaged");
        // Searched in this order, the device's own directory wins over the packaged images, and
        // the damaged file is the one that loads.
        Files::setSearchPaths({Zq::getResoucePath(), "images"});
        player.allowWarning("101/001.pvr.ccz");
        player.passTitle();
        player.waitFor("リソース準備中");
        player.answer("タイトルに戻ります。");
        // With the packaged images first, the damaged file is no longer reached, though it still
        // lies on the disk, and the login succeeds.
        Files::setSearchPaths({"images", Zq::getResoucePath()});
        player.logIn();
    });
}

TEST_F(Journey, LaunchAfterAFailedRegistration) {
    play([&](Player& player) {
        const auto applyAsNewPlayer = [&] {
            player.passTitle();
            player.answer("新規データでゲームを", "はい");
            readTerms(player, "はい");
            talkUntil(player, Query::of<RegistNameLayer>());
            enterName(player, kName);
            player.answer(kName, "はい");
        };
        server.fail("/auth/regist", TestServer::Fault::DropBefore);
        applyAsNewPlayer();
        player.answer("通信エラーが発生しました。");
        player.answer("一度タイトルに戻ります。");
        player.waitFor<TitleScene>();
        EXPECT_EQ(ZqData::loadWithCode(), "");

        applyAsNewPlayer();
        player.waitFor("登録がうまくいったヌプ。");
    });
    // Two attempts, one account: the dropped request created none.
    EXPECT_EQ(server.accountIds().size(), 1u);
}

TEST_F(Journey, LaunchAfterACutPatch) {
    const auto account = server.makeAccount();
    // A complete login first, so that the next launch has nothing to fetch but the two patched
    // files.
    play([&](Player& player) { player.logIn(account); });
    server.bumpPatchVersion("002/1.pvr.ccz");
    const int version = server.bumpPatchVersion("002/4.pvr.ccz");
    play([&](Player& player) {
        player.passTitle();
        player.waitFor("パッチダウンロード中...\n50%\n(1/2)");
        player.kill();
    });
    play([&](Player& player) {
        // Read before the login. A launch killed after one of two files must not have recorded the
        // newest version, or the second file would be taken for present.
        EXPECT_LT(ZqData::getInstance()->patchVersion, version);
        player.logIn();
        EXPECT_EQ(ZqData::getInstance()->patchVersion, version);
    });
}
