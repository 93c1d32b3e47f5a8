/*
 * Walks through the shop and the friend point exchange against a test server, checking what the
 * dialogs say and then what the server has stored. The helpers form one chain: each spends from
 * the balance the one before it left, so the amounts in the expected questions hold only in the
 * order that the Shop test calls them. That test then moves the server's clock on a day and logs
 * in again with hardly any currency, to meet the refusals. ShopOddEntries instead changes the
 * shop's list in the client's data before the menu opens.
 */
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/shop/friends/FriendMenuLayer.h"
#include "Classes/shop/menu/BoxExtensionLayer.h"
#include "Classes/shop/menu/ShopMenuLayer.h"
#include "Classes/shop/store/PointListLayer.h"
#include "Classes/ui/AlertView.h"
#include "platform/core/Files.h"
#include "tests/support/DialogParts.h"
#include "tests/support/Ink.h"
#include "tests/support/Journey.h"

namespace {

constexpr int kCopperKey = 3001;
// One purchase gives two keys, so the key counts below grow by 2 each time.
constexpr const char* kCopperKeyRow = "銅の巻き鍵  2個";
constexpr const char* kSpecialOffer = "期間\n限定";

// Needs stamina below its maximum and at least 2 voz. Declines once, accepts once and then tries
// with full stamina; the Shop test later counts a single request, so only the accepted one reached
// the server.
void refillStamina(Player& player) {
    player.tap("スタミナ回復");
    player.answer("vozを2つ使用して", "いいえ");
    player.tap("スタミナ回復");
    player.shot("stamina-question");
    player.answer("vozを2つ使用して", "はい");
    player.answer("スタミナを全回復しました！");
    const ZqObjUser& user = *ZqData::getInstance()->user;
    EXPECT_EQ(user.stamina, user.getMaxStamina());
    player.tap("スタミナ回復");
    player.answer("スタミナが既に最大値");
}

/// From 470 slots to the maximum.
void extendBox(Player& player, TestServer& server) {
    player.tap("ボックス拡張");
    // One step of ten is the least that can be bought, so this tap leaves the target at 480.
    player.tap("-");
    player.shot("box");
    expectCalmUnder(player, *player.find<BoxExtensionLayer>(), Query::of<ShopMenuLayer>(), 23);
    // Made of its texts, pictures and buttons alone, on the dimmed menu. All but the gem fade out with it.
    std::vector<std::string> parts{
        "dimmer (-375, -667) z1 t91",
        "- ボックス拡張 -\n\nvoz "
        "5個につき、\nヴァルノトボックスを10個\n拡張できます。\n\n最大500個まで拡張できます。\n (0, "
        "400) z30 t91",
        "- 上限 - (0, 150) z30 t91",
        "- 必要 - (0, -50) z30 t91",
        "button 100.032.png 拡 張 (180, -370) z30 t91",
        "button 100.033.png もどる (-180, -370) z30 t91",
        "470個 >> 480個 (0, 70) z41 t91",
        "button 100.037.png - (-250, 70) z41 t91",
        "button 100.037.png + (250, 70) z41 t91",
        fmt::format("003.104.png (-150, -130) z42 t{}", Node::kNoTag),
        "voz 5 個 (50, -130) z42 t91",
    };
    // The list above is written in reading order; sorting it makes the comparison independent of
    // that order.
    std::ranges::sort(parts);
    EXPECT_EQ(partsOf(*player.find<BoxExtensionLayer>()), parts);
    EXPECT_TRUE(player.sees("470個 >> 480個"));
    // Two taps reach 490 and 500. The third is over the maximum and changes nothing.
    for (int taps = 0; taps < 3; ++taps) player.tap("+");
    EXPECT_TRUE(player.sees("470個 >> 500個"));
    player.tap("-");
    // Back at 490, which is 20 slots more than 470: two steps at 5 voz each.
    EXPECT_TRUE(player.sees("voz 10 個"));
    player.tap("+");

    // The first attempt fails on the server. The dialog must stay open without a message, so that
    // the same button can be tapped again, and the failure must cost nothing.
    server.refuse("/shop/ex_box", 400);
    player.tap("拡 張");
    player.shot("box-question");
    player.answer("vozを15個使用して", "はい");
    player.settle();
    EXPECT_FALSE(player.find<AlertView>());
    player.tap("拡 張");
    player.answer("500個に拡張します。", "はい");
    player.answer("(現在ボックス：500個)");
    EXPECT_FALSE(player.find<BoxExtensionLayer>());
    // With the box at its maximum, the menu answers with a message and no dialog opens.
    player.tap("ボックス拡張");
    player.answer("最大のため");
}

// The question holds the balance before and after, as in 23 >> 20, so matching it checks the price
// and the running total together.
void buy(Player& player, const Query& row, const std::string& question) {
    player.tap(row);
    player.answer(question, "はい");
    player.answer("正常に完了しました！");
}

void buyKeysToTheLimit(Player& player) {
    player.tap("アイテム購入");
    player.shot("items");
    // Each purchase costs 3 voz. The 23 are what the 40 granted leave after 2 for stamina and 15
    // for the box.
    for (const char* funds : {"（23 >> 20）", "（20 >> 17）", "（17 >> 14）"}) buy(player, kCopperKeyRow, funds);
    EXPECT_TRUE(player.sees("1日購入制限 3/3"));
    player.tap(kCopperKeyRow);
    player.shot("limit");
    player.answer("1 日に購入できる個数\n3 個");
    // Only 14 voz are left by now, too few for the second of the special offers.
    player.tap(Query(kSpecialOffer).nth(1));
    player.answer("voz が不足しています。");
    player.shot("special-offers");
    player.goBack();
    EXPECT_TRUE(player.find<ShopMenuLayer>());
}

/// With 50 points.
void exchangePoints(Player& player) {
    player.openMenu(Player::Menu::Other);
    player.tap("フレンド");
    player.tap("ポイント交換");
    player.shot("exchange");
    EXPECT_FALSE(player.sees("30,000 G"));
    player.tap("2,000 G");
    player.shot("exchange-question");
    player.answer(" 30 FP\n（50 >> 20）", "はい");
    player.answer("正常に完了しました！");
    EXPECT_TRUE(player.sees("20 FP"));
    EXPECT_FALSE(player.sees("50 FP"));
    // The first exchange took 30 of the 50 points, so the same row now costs more than the 20 that
    // remain.
    player.tap("2,000 G");
    player.answer("FP が不足しています。");
    // Costs exactly what is left, which shows that a balance may go down to 0.
    buy(player, "剣技の書  1個", "（20 >> 0）");
    player.goBack();
    EXPECT_TRUE(player.find<FriendMenuLayer>());
}

}  // namespace

TEST_F(Journey, Shop) {
    const auto account =
        server.makeAccount({.grant = {.stamina = 1, .money = 0, .premium = 40, .friendPoints = 50, .boxSize = 470}});
    play([&](Player& player) {
        player.logIn(account);
        player.openMenu(Player::Menu::Shop);
        player.shot("menu");
        player.tap("voz購入");
        player.waitFor<PointListLayer>();
        player.goBack();
        refillStamina(player);
        extendBox(player, server);
        buyKeysToTheLimit(player);
        exchangePoints(player);
    });
    auto state = server.account(account.id);
    EXPECT_EQ(server.requestCount("/shop/buy_stamina"), 1);
    // Three purchases of keys and two exchanges of points. The attempts that were refused for the
    // limit or for lack of funds sent nothing.
    EXPECT_EQ(server.requestCount("/shop/buy"), 5);
    EXPECT_EQ(state.premium, 40 - 2 - 15 - 9);
    EXPECT_EQ(state.boxSize, 500);
    EXPECT_EQ(state.items[kCopperKey], 6);
    EXPECT_EQ(state.money, 2000);
    EXPECT_EQ(state.friendPoints, 0);
    EXPECT_EQ(state.counters[51], 2);
    // An unreadable log counts as empty text, so the search finds nothing and the expectation
    // fails.
    EXPECT_NE(Files::read(dataDirectory() / "events.log").value_or("").find("event buy_item 1001"), std::string::npos);

    // A full day, after which the daily limit counts from 0 again.
    server.advanceTime(24 * 3600);
    server.grant(account.id, {.premium = 0, .boxSize = 495});
    play([&](Player& player) {
        player.logIn();
        player.openMenu(Player::Menu::Shop);
        player.tap("アイテム購入");
        // The new day's login bonus pays.
        buy(player, kCopperKeyRow, "（5 >> 2）");
        EXPECT_TRUE(player.sees("1日購入制限 1/3"));
        buy(player, "黄金のゼンマイ  1個", "（2 >> 0）");
        player.goBack();

        // The stamina is full too, but the currency is checked first.
        player.tap("スタミナ回復");
        player.answer("vozが足りない為");
        player.tap("ボックス拡張");
        player.tap("+");
        // A step of ten from 495 goes past 500. The tap on + adds no further step.
        EXPECT_TRUE(player.sees("495個 >> 505個"));
        player.tap("拡 張");
        player.answer("vozが足りないため");

        // A dialog that is closing takes no more taps.
        const Vec2 extend = centreOf(*player.waitFor("拡 張"));
        player.tap("もどる");
        // The point was read while the dialog still stood, so this tap lands where the button was,
        // whatever has become of it since.
        player.tapAt(extend);
        player.wait(0.5);
        EXPECT_FALSE(player.find<BoxExtensionLayer>());
        EXPECT_FALSE(player.find<AlertView>());
    });
    // The 6 keys of the first day and the 2 bought today.
    EXPECT_EQ(server.account(account.id).items[kCopperKey], 8);
}

TEST_F(Journey, ShopOddEntries) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        player.logIn(account);
        // The list is changed in place after the login, so this has to happen before the menu
        // builds its rows from it.
        RefVector<ZqObjShop>& entries = *ZqData::getInstance()->shopItems;
        entries.resize(5);
        // A creature that the tables lack is named as the item of that id, or as the skill, or else as gold.
        for (int row = 0; const int id : {kCopperKey, 304, 987654}) {
            ZqObjDrop& reward = *entries[row++]->reward;
            reward.kind = DropKind::Creature;
            reward.id = id;
            // Over a thousand, to show that gold gets a thousands separator while the count of an
            // item or a skill does not.
            reward.amount = 1500;
        }
        // Ended one second ago by the server's clock, so this entry must not be listed.
        entries[3]->endTime = server.time() - 1;
        entries[4]->reward = nullptr;

        player.openMenu(Player::Menu::Shop);
        player.tap("アイテム購入");
        player.shot("items");
        for (const char* name : {"銅の巻き鍵  1500個", "めぐみの鐘  1500個", "1,500 G"})
            EXPECT_TRUE(player.sees(name)) << name;
        // Of the five entries, the ended one and the one without a reward get no row.
        EXPECT_EQ(player.findAll("必要 - ").size(), 3U);
    });
}
