/*
 * Plays the item market from both sides: one account puts needles up for sale, another buys some,
 * and the seller settles the rest. The two games run side by side and take turns through
 * remember() and recall(), so each side acts on a state the other has finished. On the way the
 * parts of each dialog are compared with a full list, and the sums are checked on the device and
 * at the end on the server. Two further tests cover the ranks that open the market and what the
 * player sees when requests are refused.
 */
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/shop/TradeDialog.h"
#include "Classes/shop/market/MarketBuyLayer.h"
#include "Classes/shop/market/MarketCloseLayer.h"
#include "Classes/shop/market/MarketListLayer.h"
#include "Classes/shop/market/MarketPutLayer.h"
#include "Classes/shop/market/MarketRowsScreen.h"
#include "Classes/ui/WebDialog.h"
#include "platform/widget/EditBox.h"
#include "tests/support/DialogParts.h"
#include "tests/support/Ink.h"
#include "tests/support/Journey.h"
#include "tests/support/QuestSteps.h"

namespace {

// The same number stands in the icon's name below and in kDialogFrame, and the three must agree.
constexpr int kNeedle = 2008;
constexpr const char* kNeedleIcon = "004/2008.pvr.ccz";
constexpr const char* kMarketButton = "101.013.png";
constexpr const char* kBuying = "マーケットアイテム";
constexpr const char* kSelling = "アイテム出品";
constexpr const char* kOwnListings = "出品中アイテム";
/// Far above what the residents would pay.
constexpr const char* kPriceRow = "1,234G";

/// A dialog is made of its texts, icon, boxes and buttons alone, on the dimmed screen, and of nothing else.
void expectParts(Player& player, std::vector<std::string> parts) {
    player.settle();
    // Both sides are compared in sorted order, so the lists in the tests can follow the layout of
    // the dialog. A part too many fails as surely as one that is missing.
    std::ranges::sort(parts);
    EXPECT_EQ(partsOf(*player.waitFor<TradeDialog>()), parts);
    // The rows of a list below stay calm under its texts.
    if (player.sees(Query::of<MarketRowsScreen>())) {
        expectCalmUnder(player, *player.find<TradeDialog>(), Query::of<MarketRowsScreen>());
    }
}

// The order matters here: dialogOf() fills the braces of the second entry with the caption of the
// action button, so that entry has to stay at index 1.
const std::vector<std::string> kDialogFrame{
    "dimmer (-375, -667) z1 t91",
    "button 100.032.png {} (180, -370) z30 t91",
    "button 100.033.png もどる (-180, -370) z30 t91",
    "004/2008.pvr.ccz (-200, 310) z30 t91",
};

/// The parts that every dialog of the market has, with its action, and those of its own.
std::vector<std::string> dialogOf(const std::string& action, const std::vector<std::string>& own) {
    std::vector<std::string> parts = kDialogFrame;
    // The pattern comes from a vector and is not known at compile time, hence the runtime format.
    // The other entries are not formatted.
    parts[1] = fmt::format(fmt::runtime(parts[1]), action);
    parts.insert(parts.end(), own.begin(), own.end());
    return parts;
}

void enterMarket(Player& player, const TestServer::Account& account) {
    player.logIn(account);
    player.tap(kMarketButton);
    // The first visit to the market brings up its help, which would lie over the entries.
    questSteps::closeHelp(player);
}

void tapNeedles(Player& player) {
    // The dialogs show the same icon, so the search is kept to the table.
    player.tap(Query(kNeedleIcon).in(Query::of<IconTable>()));
}

void openNeedles(Player& player) {
    // The first tap selects the stack and the second opens it.
    tapNeedles(player);
    tapNeedles(player);
    player.settle();
}

void fill(Player& player, int box, const std::string& text) {
    // In the selling dialog box 0 is the count and box 1 the price; the buying dialog has box 0
    // alone.
    player.tap(Query::of<EditBox>().nth(box));
    player.type(text);
}

void offer(Player& player, const std::string& count, const std::string& price) {
    fill(player, 0, count);
    fill(player, 1, price);
    player.tap("出 品");
}

void order(Player& player, const std::string& count) {
    fill(player, 0, count);
    player.tap("購 入");
}

/// Ten of twelve, at 1,234 G.
void putUpNeedles(Player& player) {
    player.tap(kSelling);
    tapNeedles(player);
    player.shot("own-items");
    // One tap has only selected the stack. The seller also owns an item 3001, which must not be
    // offered for sale.
    EXPECT_FALSE(player.find<MarketPutLayer>());
    EXPECT_FALSE(player.sees("004/3001.pvr.ccz"));
    tapNeedles(player);
    player.shot("put-up");
    expectParts(player, dialogOf("出 品", {
                                              "- アイテム出品 - (0, 400) z30 t91",
                                              "さびた針 (-110, 300) z30 t91",
                                              "所持数 12 個 (-110, 255) z30 t91",
                                              "- 出品個数 - (0, 150) z30 t91",
                                              "box (0, 80) z20 t91",
                                              "- 出品価格(単価) - (0, 0) z30 t91",
                                              "box (0, -70) z20 t91",
                                          }));
    // Both values are wrong here, 13 of 12 needles and a price under 100, and the complaint is
    // about the count, so that is checked first. With a count of 12 the price is next to be
    // refused, and 10 at 1,234 passes.
    offer(player, "13", "99");
    player.answer("正しい出品個数");
    offer(player, "12", "99");
    player.shot("price-range");
    player.answer("100Gから9,999,999G");
    offer(player, "10", "1234");
    player.shot("put-up-question");
    player.answer("さびた針\n出品個数 10 個\n\n出品価格\n1,234G", "はい");
    player.answer("正常に出品が完了しました！");
    EXPECT_FALSE(player.find<MarketPutLayer>());
    // Of the 12 needles 10 are now on sale, which leaves 2 in the stack.
    EXPECT_TRUE(player.sees("x2"));
    player.goBack();
}

// Played before the buyer is let in, so the listing is still whole. The refusal comes after the
// player has agreed to buy, not when the row is opened.
void tryOwnListing(Player& player) {
    player.tap(kBuying);
    openNeedles(player);
    player.tap(kPriceRow);
    player.tap("購 入");
    player.answer("購入しますか？", "はい");
    player.answer("自分が出品したアイテムは");
    player.goBack();
    player.goBack();
}

/// Seven of the ten, with 10,000 G.
void buyNeedles(Player& player) {
    player.tap(kBuying);
    tapNeedles(player);
    player.shot("kinds");
    tapNeedles(player);
    player.tap(kPriceRow);
    player.shot("buy");
    expectParts(player, dialogOf("購 入", {
                                              "- マーケット購入 - (0, 400) z30 t91",
                                              "さびた針 (-110, 300) z30 t91",
                                              "残り 10 個 (-110, 255) z30 t91",
                                              "- 出品価格 - (0, 150) z30 t91",
                                              "1,234 (0, 90) z30 t91",
                                              "- 購入個数 - (0, 0) z30 t91",
                                              "box (0, -70) z20 t91",
                                          }));
    // The values just outside the allowed range of 1 to 10, as ten needles are on sale.
    for (const char* wrong : {"0", "11"}) {
        order(player, wrong);
        player.answer("正しい購入個数");
    }
    // Ten would cost 12,340 G, more than the 10,000 G at hand. Seven cost 8,638 G, which can be
    // paid.
    order(player, "10");
    player.answer("所持金が不足しています。\n\n購入金額\n12340G");
    order(player, "7");
    player.shot("buy-question");
    player.answer("購入個数 7 個\n\n購入金額\n8,638G", "はい");
    player.answer("正常に購入が完了しました！");
    player.shot("listings");
    EXPECT_FALSE(player.find<MarketBuyLayer>());
    // The row must show the new remainder, 10 - 7 = 3, without the list being opened again.
    EXPECT_EQ(player.waitFor(Query("3").in(Query::of<MarketItemLayer>()))->getColor().g, 180);
    // 10,000 - 8,638 = 1,362.
    EXPECT_EQ(ZqData::getInstance()->user->money, 1362);
}

void settleNeedles(Player& player) {
    player.tap(kOwnListings);
    player.shot("own-listings");
    player.tap("出品個数　10 個");
    player.shot("settle");
    // The sales are 7 x 1,234 = 8,638 G. The fee of 431 G agrees with five per cent rounded down,
    // as the exact share would be 431.9.
    expectParts(player, dialogOf("清 算", {
                                              "- 出品中アイテム - (0, 400) z30 t91",
                                              "さびた針 (-110, 340) z30 t91",
                                              "残り 3 個 (-110, 300) z30 t91",
                                              "売上 8,638G (-110, 240) z30 t91",
                                              "手数料 -431G (-110, 200) z30 t91",
                                              "- 出品価格 - (0, 110) z30 t91",
                                              "1,234 (0, 50) z30 t91",
                                              "- 出品個数 - (0, -40) z30 t91",
                                              "10 (0, -100) z30 t91",
                                          }));
    EXPECT_TRUE(player.sees("売上 8,638G"));
    EXPECT_TRUE(player.sees("手数料 -431G"));
    player.tap("清 算");
    player.answer("売れ残ったアイテムは", "はい");
    player.shot("settled");
    // 8,638 - 431 = 8,207.
    player.answer("清算後\n8,207G");
    EXPECT_FALSE(player.find<MarketCloseLayer>());
    EXPECT_FALSE(player.sees(kPriceRow));
    // The 2 needles kept back and the 3 unsold ones that return.
    EXPECT_EQ(ZqData::getInstance()->getItemWithID(kNeedle)->count, 5);
}

}  // namespace

TEST_F(Journey, Market) {
    const auto seller = server.makeAccount(
        {.name = "うりて", .grant = {.rank = 5, .money = 2000, .items = {{kNeedle, 12}, {3001, 1}}}});
    const auto buyer = server.makeAccount({.name = "かいて", .grant = {.rank = 3, .money = 10000}});

    // Each side waits in recall() for the name that the other has passed to remember(). The order
    // is: listed, bought, settled. A name missed on one side would leave the other waiting.
    const int selling = start("seller", [&](Player& player) {
        enterMarket(player, seller);
        player.shot("menu");
        putUpNeedles(player);
        tryOwnListing(player);
        remember("listed");
        recall("bought");
        settleNeedles(player);
        remember("settled");
    });
    const int buying = start("buyer", [&](Player& player) {
        enterMarket(player, buyer);
        recall("listed");
        buyNeedles(player);
        remember("bought");
        recall("settled");
        // The buyer's list was fetched before the seller settled, so the row is still there
        // although the listing is gone. Buying from it has to end in the sold-out alert.
        player.tap("うりて");
        player.tap("購 入");
        player.answer("購入しますか？", "はい");
        player.shot("sold-out");
        player.answer("売り切れた可能性があります。");
    });
    // Both games must be over before the accounts are read, or the sums could be taken too early.
    finish(selling);
    finish(buying);

    auto sold = server.account(seller.id);
    auto bought = server.account(buyer.id);
    EXPECT_EQ(bought.money, 10000 - 8638);
    // The seller gets the sales less the fee: 2,000 + 8,638 - 431 = 10,207.
    EXPECT_EQ(sold.money, 2000 + 8638 - 431);
    EXPECT_EQ(bought.items[kNeedle], 7);
    EXPECT_EQ(sold.items[kNeedle], 5);
    EXPECT_EQ(sold.counters[30], 1);
    EXPECT_GE(bought.counters[31], 1);
}

TEST_F(Journey, MarketOpensWithRank) {
    const auto account = server.makeAccount({.grant = {.rank = 2}});
    play([&](Player& player) {
        player.logIn(account);
        player.tap(kMarketButton);
        // Below rank 3 the button shows this text, and tapping it must open neither the help nor
        // the market.
        player.tap("RANK 3\n以上で解放！");
        player.shot("locked");
        EXPECT_FALSE(player.find<WebDialog>());
        EXPECT_FALSE(player.find<MarketListLayer>());
    });
    server.grant(account.id, {.rank = 4});
    play([&](Player& player) {
        player.logIn();
        player.tap(kMarketButton);
        player.waitFor<WebDialog>();
        player.shot("help");
        questSteps::closeHelp(player);
        // At this rank buying is open, while two other entries still wait for rank 5.
        EXPECT_EQ(player.findAll("RANK 5\n以上で解放！").size(), 2U);
        player.tap(kBuying);
        player.goBack();
        // The help belongs to the first visit and must not return when the player comes back to
        // the menu.
        EXPECT_FALSE(player.find<WebDialog>());
    });
}

TEST_F(Journey, MarketSetbacks) {
    const auto account = server.makeAccount({.grant = {.rank = 5, .items = {{kNeedle, 12}}}});
    play([&](Player& player) {
        enterMarket(player, account);

        // Neither a refusal nor a 200 without a list may show the player's own items as on sale.
        for (const int status : {400, 200}) {
            server.refuse("/market/get", status);
            player.tap(kBuying);
            player.settle();
            EXPECT_TRUE(player.waitFor<ItemListView>()->getListed().empty()) << status;
            player.goBack();
        }

        // The stack stays selected when the grid is rebuilt, so one tap opens it again.
        player.tap(kSelling);
        tapNeedles(player);
        // One tap is enough in here because the stack was selected just before. Each call offers a
        // single needle at the highest price, so 12 needles last for all the attempts.
        const auto putUp = [&](const std::string& outcome) {
            tapNeedles(player);
            offer(player, "1", "9999999");
            player.answer("9,999,999G", "はい");
            player.answer(outcome);
            EXPECT_FALSE(player.find<MarketPutLayer>());
        };
        // The refusal hits the first attempt; the listings after it have to succeed.
        server.refuse("/market/open", 400);
        putUp("出品に\n失敗しました。");
        // Five listings reach the limit, so the sixth must be turned down although needles are
        // left.
        for (int listing = 0; listing < 5; ++listing) putUp("正常に出品が完了しました！");
        putUp("最大アイテム数は 5 個");
        player.goBack();

        player.tap(kOwnListings);
        player.shot("five-listings");
        server.refuse("/market/close", 400);
        player.tap(Query("9,999,999G").nth(0));
        player.tap("清 算");
        player.answer("清算しますか？", "はい");
        player.waitUntilGone(Query::of<MarketCloseLayer>());
        // The refused settlement must leave all five rows in place.
        EXPECT_EQ(player.findAll("9,999,999G").size(), 5U);

        // A dialog about an unknown item still has its way out.
        ZqMaster::getInstance()->itemTable->erase(kNeedle);
        player.tap(Query("9,999,999G").nth(0));
        player.settle();
        // Without the item's data the dialog offers no settlement, just the way back.
        EXPECT_FALSE(player.sees("清 算"));
        player.tap("もどる");
        player.waitUntilGone(Query::of<MarketCloseLayer>());
    });
}
