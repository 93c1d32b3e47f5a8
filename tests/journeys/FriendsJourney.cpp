/*
 * Plays friendship from both ends, and at its limit. In the first journey two launches run side by
 * side, one for each account, and take turns through named marks: one side sets a mark with
 * `remember`, and the other goes on from it with `recall`. The second journey fills one account's
 * list through the server, then makes room again on the screens. The helpers end on the outcome
 * they expect, so a step that goes wrong fails where it happens.
 */
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/Zq.h"
#include "platform/widget/EditBox.h"
#include "tests/support/Fighter.h"
#include "tests/support/Journey.h"
#include "tests/support/QuestSteps.h"

namespace {

constexpr const char* kAnna = "アンナ";
constexpr const char* kBeck = "ながいなまえのベック";
// An account that the server knows without the test making it. A search for it finds 隠者ヨル.
constexpr const char* kHermitId = "100000007";
constexpr const char* kFriends = "フレンドリスト";
constexpr const char* kReceived = "フレンド承諾待ち";
constexpr const char* kSent = "フレンド申請中";
constexpr const char* kSearch = "フレンド検索";
constexpr int kFriendLimit = 30;

void openFriends(Player& player, const std::string& entry) {
    player.openMenu(Player::Menu::Other);
    player.tap("フレンド");
    player.tap(entry);
    player.settle();
}

void search(Player& player, const std::string& id, const std::string& outcome) {
    player.tap(Query::of<EditBox>());
    player.type(id);
    player.tap("検 索");
    player.answer(outcome);
}

// The search must find someone, whatever the server then says to the request. The button has to
// end up disabled after a refusal as well as after a success, so this serves for both.
void request(Player& player, const std::string& id, const std::string& outcome) {
    search(player, id, "さんが見つかりました！");
    player.tap("申請");
    player.answer("にフレンド申請しますか？", "はい");
    player.answer(outcome);
    player.settle();
    EXPECT_FALSE(dynamic_cast<SpriteMenu*>(player.waitFor("101.126.png"))->getEnable()) << outcome;
}

void closeDetail(Player& player) {
    player.tapAt(Player::kMiddle);
    player.waitUntilGone(Query::of<MobStatusLayer>());
}

// The wrong ids come in a chosen order: eight digits, one short of nine, then the player's own id.
// The hermit is found just before an unknown id is tried, so that the last check can show that a
// failed search clears the earlier find.
void mistypeIds(Player& player, const std::string& ownId) {
    EXPECT_TRUE(player.sees(Zq::toMoney(ownId)));
    search(player, "", "数字のみで");
    search(player, "12345678", "半角数字の9桁を");
    search(player, ownId, "自分のIDを");
    search(player, kHermitId, "「隠者ヨル」\nさんが見つかりました！");
    search(player, "100000099", "お友達を見つけることが");
    EXPECT_FALSE(player.sees("隠者ヨル"));
}

// Plays one whole quest with the named friend as guest, from the home screen until the results are
// left. The friend points that it earns are checked on the server when both launches are over.
void questWith(Player& player, const std::string& guest) {
    player.openMenu(Player::Menu::Home);
    questSteps::openGroups(player);
    questSteps::pickQuest(player);
    questSteps::closeHelp(player);
    EXPECT_TRUE(player.sees("FRIEND"));
    questSteps::pickGuest(player, guest);
    questSteps::start(player);
    Fighter(player).attackUntilResult();
    questSteps::leaveResults(player);
}

}  // namespace

TEST_F(Journey, Friends) {
    const auto anna = server.makeAccount({.name = kAnna});
    const auto beck = server.makeAccount({.name = kBeck});

    // Started, not played to its end, because each launch waits for steps of the other. The marks
    // run in this order: Anna sets "requested", Beck sets "accepted" and "quested", Anna sets
    // "removed".
    const int first = start("anna", [&](Player& player) {
        player.logIn(anna);
        openFriends(player, kSearch);
        player.shot("search");
        mistypeIds(player, anna.id);
        request(player, beck.id, "フレンド申請しました。");
        player.shot("requested");
        player.tap(kBeck);
        player.shot("leader");
        closeDetail(player);
        // A second request while the first is still open must be refused.
        request(player, beck.id, "は既にフレンド申請中です。");
        player.goBack();
        player.shot("menu");
        player.tap(kSent);
        player.shot("sent");
        remember("requested");

        recall("accepted");
        openFriends(player, kSearch);
        request(player, beck.id, "は既にフレンドです。");
        // The stored list, in which the request is still open, serves until it is half a minute old.
        openFriends(player, kFriends);
        EXPECT_FALSE(player.sees(kBeck));
        player.wait(30);
        openFriends(player, kFriends);
        player.shot("friends");
        questWith(player, kBeck);

        // Anna may remove Beck only after his quest, for which he picks her as a friend.
        recall("quested");
        openFriends(player, kFriends);
        player.tap("削除");
        player.shot("remove-question");
        player.answer("削除しますか？", "はい");
        player.answer(fmt::format("「{}」\n\nさんをフレンドから\n削除しました。", kBeck));
        EXPECT_FALSE(player.sees(kBeck));
        remember("removed");
    });
    const int second = start("beck", [&](Player& player) {
        player.logIn(beck);
        recall("requested");
        openFriends(player, kSearch);
        // Beck asks for what Anna has already asked of him, and must be told so instead of a
        // second request being made.
        request(player, anna.id, "から既に\nフレンド申請されています。");
        openFriends(player, kReceived);
        player.shot("received");
        player.tap("承諾");
        player.answer("さんをフレンド登録しますか？", "はい");
        player.answer("「アンナ」\n\nさんをフレンド登録しました！");
        EXPECT_FALSE(player.sees(kAnna));
        remember("accepted");
        questWith(player, kAnna);
        remember("quested");

        recall("removed");
        // The same half minute as on Anna's side: until it is over, Beck's stored list may still
        // show her.
        player.wait(30);
        openFriends(player, kFriends);
        EXPECT_FALSE(player.sees("削除"));
    });
    // Both launches have to end before the server's points are read, since each earns its own in a
    // quest.
    finish(first);
    finish(second);

    // A friend as guest earns more points than a stranger would.
    EXPECT_GE(server.account(anna.id).friendPoints, 20);
    EXPECT_GE(server.account(beck.id).friendPoints, 20);
}

TEST_F(Journey, FriendLimit) {
    const auto anna = server.makeAccount({.name = kAnna});
    // Counting from 1 makes 29 friends. The open request to the hermit below brings the total to
    // 30, which is `kFriendLimit`.
    for (int i = 1; i < kFriendLimit; ++i) {
        server.befriend(anna.id, server.makeAccount({.name = fmt::format("なかま{}", i)}).id);
    }
    server.befriend(anna.id, kHermitId, false);
    // The first account asks the second, and `false` leaves the request open. These two therefore
    // wait in Anna's received list, while the hermit's stands in her sent list.
    for (const char* name : {kBeck, "カルロ"}) server.befriend(server.makeAccount({.name = name}).id, anna.id, false);

    play([&](Player& player) {
        player.logIn(anna);
        openFriends(player, kSearch);
        request(player, "100000003", "現在フレンドが一杯のため");
        openFriends(player, kFriends);
        player.shot("many-friends");
        openFriends(player, kReceived);
        player.tap("承諾");
        player.answer("さんをフレンド登録しますか？", "はい");
        player.shot("list-full");
        player.answer("上限達しているため");

        // Rejecting one request and withdrawing another makes room.
        player.tap("カルロ");
        player.tap("フレンド拒否");
        player.answer("拒否しますか？", "はい");
        player.answer("拒否しました。");
        // The refusal is given on the creature's detail screen, which has to close before the list
        // can be checked.
        player.waitUntilGone(Query::of<MobStatusLayer>());
        EXPECT_TRUE(player.sees(kBeck));
        EXPECT_FALSE(player.sees("カルロ"));
        openFriends(player, kSent);
        player.tap("取消");
        player.answer("「隠者ヨル」\n\nフレンド申請を取り消しますか？", "はい");
        player.answer("取り消しました。");
        openFriends(player, kReceived);
        // Only Beck's request is left by now, so the button can only be his.
        player.tap("承諾");
        player.answer("さんをフレンド登録しますか？", "はい");
        player.answer("さんをフレンド登録しました！");
    });
}
