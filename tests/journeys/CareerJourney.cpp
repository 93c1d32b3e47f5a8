/*
 * Takes one new account from the tutorial through two chapters of the story, using the features of
 * the hub on the way, and then checks that client and server agree on what is owned. The helpers
 * here handle friends, gacha, shop and market, while Career handles quests, creatures and skills.
 * The order of the steps matters, as each lives on what earlier ones earned: presents pay for
 * draws, quests bring eggs and materials, and the market supplies shards for skills. One limit on
 * quests covers the whole run, and at the end each listed server path must have been requested.
 */
#include "Classes/launch/TalkLayer.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/list/IconTable.h"
#include "platform/widget/EditBox.h"
#include "tests/journeys/Career.h"
#include "tests/support/GachaSteps.h"
#include "tests/support/Holdings.h"
#include "tests/support/Journey.h"
#include "tests/support/Newcomer.h"
#include "tests/support/QuestSteps.h"

namespace {

constexpr int kSeahorse = 3;  // The starter's unique id. The second chapter drops what it needs to evolve.
constexpr int kWaterHourglass = 123;
constexpr int kRainbowHourglass = 126;
constexpr int kBeachQuest = 6;
constexpr int kEggQuest = 1001;
constexpr int kRichEggQuest = 1002;
constexpr int kHourglassQuest = 1011;
constexpr int kMagicBook = 1003;
constexpr int kFireShard = 2001;
constexpr int kFireMagic = 201;
constexpr const char* kFriend = "灯台守ミナモ";

/// More quests than this to rank 11 and a first evolution would be a grind.
constexpr int kMostQuests = 20;

/// What a player can do with creatures, skills, shops, the market and friends.
constexpr const char* kFeatures[] = {
    "/unit/set_unit",    "/action/mix",    "/action/evo",          "/action/unlimit", "/action/spec_up",
    "/mob/set_lock",     "/mob/sell",      "/skill/make",          "/mob/set_skill",  "/mob/upd_skill",
    "/mob/del_skill",    "/info/open",     "/mission/clear",       "/gacha/start",    "/shop/buy",
    "/shop/buy_stamina", "/shop/ex_box",   "/purchase/finish_and", "/market/buy",     "/market/open",
    "/market/close",     "/friend/search", "/friend/send",         "/friend/confirm", "/friend/delete"};

// Read anew on each call, so a condition that uses it sees the present stamina, rank and progress.
const ZqObjUser& user() {
    return *ZqData::getInstance()->user;
}

ZqObjMob& member(int place) {
    return *ZqData::getInstance()->getSelectedUnit()->at(place);
}

// The box is chosen by its position among the edit boxes on the screen, counted from 0.
void fill(Player& player, int box, const std::string& text) {
    player.tap(Query::of<EditBox>().nth(box));
    player.type(text);
}

void openFriends(Player& player, const std::string& entry) {
    player.openMenu(Player::Menu::Other);
    player.tap("フレンド");
    player.tap(entry);
}

void requestFriend(Player& player, const std::string& id) {
    openFriends(player, "フレンド検索");
    fill(player, 0, id);
    player.tap("検 索");
    player.answer("さんが見つかりました！");
    player.tap("申請");
    player.answer("にフレンド申請しますか？", "はい");
    player.answer("フレンド申請しました。");
}

/// One resident is asking already, the apprentice accepts at once, and the hermit never does.
void makeFriends(Player& player) {
    openFriends(player, "フレンド承諾待ち");
    player.tap("承諾");
    player.answer("さんをフレンド登録しますか？", "はい");
    player.answer("さんをフレンド登録しました！");
    requestFriend(player, "100000003");
    requestFriend(player, "100000007");
    // The apprentice's request has been accepted by now, so the first one that can be cancelled is
    // the hermit's.
    openFriends(player, "フレンド申請中");
    player.tap(Query("取消").nth(0));
    player.answer("取り消しますか？", "はい");
    player.answer("取り消しました。");
}

void dropFriend(Player& player) {
    openFriends(player, "フレンドリスト");
    player.tap(Query("削除").nth(0));
    player.answer("削除しますか？", "はい");
    player.answer("削除しました。");
}

void draw(Player& player, const std::string& button) {
    player.tap(button);
    player.answer("ガチャを開始しますか？", "はい");
    gachaSteps::watchDraw(player);
}

/// The welcome presents pay for the big draw and a ticket's. The two rarest creatures then join the seahorse.
void gatherParty(Player& player, Career& career) {
    player.openMenu(Player::Menu::Gacha);
    draw(player, "11連ガチャ");
    player.settle();
    // A swipe to the left brings up the next gacha page, and the short wait lets it come to rest
    // before its button is tapped.
    player.drag({600, 700}, {150, 700});
    player.wait(0.5);
    draw(player, "ガチャ開始");
    // The spares are asked for again for each place, because a creature just fielded no longer
    // counts as one. Of rarities 4, 5 and 4, place 0 gets the 5 and place 1 the first 4.
    for (const int place : {0, 1}) {
        const auto drawn = Career::spares([](const ZqObjMob& mob) { return mob.master->rarity >= 4; });
        career.field(place,
                     *std::ranges::max(drawn, {}, [](const ZqObjMob* mob) { return mob->master->rarity.getInt(); }));
    }
    career.lock(member(0));
}

void buy(Player& player, const std::string& row) {
    player.tap(row);
    player.answer(">>", "はい");
    player.answer("正常に完了しました！");
}

void goShopping(Player& player) {
    player.openMenu(Player::Menu::Shop);
    player.tap("スタミナ回復");
    player.answer("vozを2つ使用して", "はい");
    player.answer("スタミナを全回復しました！");
    player.tap("ボックス拡張");
    // The texts awaited name 60 places, so this fits only a box that a single extension brings to
    // that size.
    player.tap("拡 張");
    player.answer("60個に拡張します。", "はい");
    player.answer("(現在ボックス：60個)");
    player.tap("アイテム購入");
    buy(player, "銅の巻き鍵  2個");
}

/// Last of all, so that the career shows what can be had without it.
void buyCurrency(Player& player) {
    // Copied before the purchase, as the user's record changes with it. The first pack on the list
    // must add exactly 5.
    const int before = user().premium;
    player.openMenu(Player::Menu::Shop);
    player.tap("voz購入");
    player.tap(Query("購入").nth(0));
    player.tap("購入する");
    player.answer("正常に完了しました！");
    EXPECT_EQ(user().premium, before + 5);
}

void openWare(Player& player, const std::string& entry, int itemId) {
    player.openMenu(Player::Menu::Home);
    player.tap("101.013.png");
    questSteps::closeHelp(player);
    player.tap(entry);
    // The picture's name is built from the item's id, so 2001 gives 004/2001.pvr.ccz. The search
    // is kept to the grid, as the same picture may show elsewhere.
    for (int tap = 0; tap < 2; ++tap)
        player.tap(Query(fmt::format("004/{}.pvr.ccz", itemId)).in(Query::of<IconTable>()));
}

/// Buys three shards from a resident, and sells one of them on.
void trade(Player& player) {
    // Three shards bought and one put up for sale leave two, one for each of the two skills made
    // later.
    openWare(player, "マーケットアイテム", kFireShard);
    player.tap("ねじ屋のトト");
    fill(player, 0, "3");
    player.tap("購 入");
    player.answer("購入しますか？", "はい");
    player.answer("正常に購入が完了しました！");

    openWare(player, "アイテム出品", kFireShard);
    fill(player, 0, "1");
    fill(player, 1, "200");
    player.tap("出 品");
    player.answer("出品価格", "はい");
    player.answer("正常に出品が完了しました！");

    // Noted after the listing, so that only the settlement can raise it. The 600 seconds skipped
    // give a resident time to buy, and the row is then found by the price typed in above.
    const int before = user().money;
    player.skipTime(600);
    player.goBack();
    player.tap("出品中アイテム");
    player.tap("200G");
    player.tap("清 算");
    player.answer("清算しますか？", "はい");
    player.answer("清算後");
    EXPECT_GT(user().money, before) << "a resident buys at a fair price";
}

/// Plays the next quest of the story; after a defeat, the party trains on eggs.
void advance(Career& career) {
    // The story's progress is the id of the next quest to play. A defeat adds one egg quest whose
    // result is not looked at, so a single call can use up two quests of the limit.
    if (!career.playQuest(user().questProgress, kFriend)) career.playQuest(kEggQuest, kFriend);
}

/// Where the seahorse finds what it still lacks: experience, its hourglass, or the creatures of the beach.
int questToEvolve(const ZqObjMob& seahorse) {
    // The level comes first. At the cap without a water hourglass the answer is 1011, and with one
    // it is 6, for the creatures still missing.
    if (seahorse.level < seahorse.getMaxLevel()) return kRichEggQuest;
    return ZqData::getInstance()->getMobWithMID(kWaterHourglass).empty() ? kHourglassQuest : kBeachQuest;
}

}  // namespace

TEST_F(Journey, Career) {
    play([&](Player& player) {
        // Home alone is not enough: the talk that lies over it must have ended as well, or it
        // would be in the way of the first taps.
        Newcomer(player).carryOnUntil("the tutorial's end", [&] {
            return Zq::getTutorialNo() == TutorialNo::Done && player.find<HomeLayer>() && !player.find<TalkLayer>();
        });
        Career career(player);
        // The goal is tested before the limit, so one that is met by the twentieth quest still
        // passes. The count belongs to the career and does not start again for each goal.
        const auto playUntil = [&](const std::function<bool()>& goal, const std::function<void()>& outing) {
            while (!goal()) {
                if (career.questsPlayed() >= kMostQuests) throw DriverError("the career has become a grind");
                outing();
            }
        };
        // Goes on until the progress has passed the given quest: playStoryTo(5) stops once it
        // stands at 6 or more.
        const auto playStoryTo = [&](int quest) {
            playUntil([quest] { return user().questProgress > quest; }, [&] { advance(career); });
        };
        // Fetched once and used to the end, which works because feeding and evolving change this
        // object in place.
        const ZqObjMob& seahorse = *ZqData::getInstance()->getMobWithID(kSeahorse);

        career.collectPresents();
        makeFriends(player);
        gatherParty(player, career);
        playStoryTo(5);
        // A new rank fills the stamina, and the shop refills only what is spent.
        const auto gatherEggs = [&] { career.playQuest(kEggQuest, kFriend); };
        gatherEggs();
        playUntil([] { return user().stamina < user().getMaxStamina(); }, gatherEggs);
        career.claimMissions();
        goShopping(player);
        career.feed(seahorse);
        career.breakLimit(member(0));
        // Locked creatures and members of units are never among the spares, so the party cannot be
        // sold. Water creatures and materials are held back whatever their rarity.
        career.sell(Career::spares([](const ZqObjMob& mob) {
            return mob.master->rarity <= 2 && mob.master->element != Element::Water && !mob.master->isMaterial();
        }));
        player.shot("first-chapter");

        playStoryTo(10);
        // The goal also does work: it fuses the eggs of the last quest before it asks whether the
        // seahorse is ready, so the next quest is chosen by its new level.
        playUntil(
            [&] {
                career.feed(seahorse);
                return career.canEvolve(seahorse);
            },
            [&] { career.playQuest(questToEvolve(seahorse), kFriend); });
        career.evolve(seahorse);
        playUntil([] { return user().rank > 10; }, [&] { advance(career); });
        career.claimMissions();
        // Without a free rainbow hourglass, at(0) throws and the journey ends here instead of
        // going on with a bad pointer.
        career.overClock(seahorse,
                         *Career::spares([](const ZqObjMob& mob) { return mob.masterId == kRainbowHourglass; }).at(0));

        trade(player);
        openFriends(player, "ポイント交換");
        buy(player, "魔導の書  1個");
        // Two copies are needed, because teach sets one and raises it with the other.
        for (int copy = 0; copy < 2; ++copy) career.makeSkill(kMagicBook, kFireShard);
        career.teach(seahorse, kFireMagic);
        dropFriend(player);
        buyCurrency(player);
        player.openMenu(Player::Menu::Home);
        player.shot("home");
        // Compared last, when purchases, trades and fusions have all had their chance to make the
        // two sides differ.
        expectSameHoldings(server, user().uniqId);
    });
    // Alerts show only what the client believes; a count above zero shows that the request did
    // reach the server.
    for (const char* path : kFeatures) EXPECT_GT(server.requestCount(path), 0) << path;
}
