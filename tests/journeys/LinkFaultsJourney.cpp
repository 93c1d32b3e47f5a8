/*
 * Holds a table of the game's server operations, each with the touches that send it and the screen
 * and alerts that must follow a failure, and plays the tables against a faulty link. Small step
 * makers return closures, which inTurn() chains into the touches of a case; LinkFaultRun then runs
 * those touches once for each kind of fault. Most groups go through spoilingFromHome(), which logs
 * in after each case, while the loading, new device and trial tests drive the run themselves.
 * Cases in a group share one account, so their order and the granted means matter: what one case
 * uses up is gone for the next.
 */
#include <set>

#include "Classes/battle/quest/QuestGuestLayer.h"
#include "Classes/battle/quest/QuestRoomLayer.h"
#include "Classes/battle/quest/QuestUnitSelectLayer.h"
#include "Classes/battle/result/BattleResult.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/growth/evolution/EvoMobLayer.h"
#include "Classes/growth/fusion/MobMixLayer.h"
#include "Classes/growth/sale/SellSelectLayer.h"
#include "Classes/growth/skill/SkillMakeLayer.h"
#include "Classes/growth/skill/SkillMobLayer.h"
#include "Classes/growth/skill/SkillSetSelectLayer.h"
#include "Classes/growth/specup/SpecupMobLayer.h"
#include "Classes/growth/unit/UnitSelectLayer.h"
#include "Classes/growth/unlimit/UnlimitMobLayer.h"
#include "Classes/launch/RegistNameLayer.h"
#include "Classes/launch/SplashScene.h"
#include "Classes/launch/TitleScene.h"
#include "Classes/launch/home/EventLayer.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/launch/home/InfoLayer.h"
#include "Classes/launch/home/MissionLayer.h"
#include "Classes/launch/settings/RestoreSettingLayer.h"
#include "Classes/launch/settings/UserSettingLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/net/ZqApiMarket.h"
#include "Classes/shop/friends/FriendListLayer.h"
#include "Classes/shop/friends/FriendSearchLayer.h"
#include "Classes/shop/gacha/ActionGachaLayer.h"
#include "Classes/shop/gacha/GachaLayer.h"
#include "Classes/shop/gacha/GachaPreLayer.h"
#include "Classes/shop/market/MarketItemLayer.h"
#include "Classes/shop/market/MarketListLayer.h"
#include "Classes/shop/market/MarketMyLayer.h"
#include "Classes/shop/market/MarketOpenLayer.h"
#include "Classes/shop/menu/BoxExtensionLayer.h"
#include "Classes/shop/menu/ShopItemListLayer.h"
#include "Classes/shop/menu/ShopMenuLayer.h"
#include "Classes/shop/store/PendingReceipts.h"
#include "Classes/shop/store/PointListLayer.h"
#include "Classes/ui/LoadingView.h"
#include "Classes/ui/list/IconTable.h"
#include "platform/core/Preferences.h"
#include "platform/widget/EditBox.h"
#include "tests/journeys/LinkFaultRun.h"
#include "tests/support/CoopPlayer.h"
#include "tests/support/Fighter.h"
#include "tests/support/GachaSteps.h"
#include "tests/support/GrowthSteps.h"
#include "tests/support/Journey.h"
#include "tests/support/LoadingRequests.h"
#include "tests/support/Newcomer.h"
#include "tests/support/QuestSteps.h"

using growthSteps::pickCreature;

namespace {

using Cases = std::vector<LinkFaultCase>;
using Steps = LinkFaultCase::Steps;
using From = LinkFaultCase::From;
using Menu = Player::Menu;

// The creatures after the three starters, in the order of their grant.
enum : int { kChampion = 4, kMaterial, kForSale, kKnight, kBell, kTwinBell, kEgg };
// The id of a starter. The ids above count on from the three starters in the order of
// kMeans.creatures: 4 is the species 3 at level 100, 7 the species 2 at level 30, and 10 the first
// of the four of species 101. Putting a creature in the middle of that list shifts the ids after
// it, and the enum must follow.
constexpr int kLeader = 1;
// The icon that marketCases() taps, 004/2008.pvr.ccz, carries the same number and must change with
// it.
constexpr int kNeedle = 2008;
// The new device test first sets this on the account and then types it in the hand-over form, so
// both must use the same text.
constexpr const char* kPassword = "012345";

/// Enough for the server to carry out each operation once.
const TestServer::Grant kMeans = {.rank = 10,
                                  .stamina = 20,
                                  .money = 900000,
                                  .premium = 100,
                                  .questProgress = 25,
                                  .creatures = {{.species = 3, .level = 100, .limitBreaks = 12},
                                                {.species = 28},
                                                {.species = 28},
                                                {.species = 2, .level = 30},
                                                {.species = 25},
                                                {.species = 25},
                                                {.species = 101},
                                                {.species = 101},
                                                {.species = 101},
                                                {.species = 101}},
                                  .units = {{kChampion, 2, 3}, {kLeader}},
                                  .items = {{kNeedle, 12}, {3001, 5}},
                                  .skills = {{101, 2}, {111, 1}}};

// The pieces of which a case's touches are made.

Steps inTurn(std::vector<Steps> steps) {
    // The closure owns its steps, so a chain can be copied into a table and played many times.
    // Each step must hold a function, since calling an empty std::function throws.
    return [steps = std::move(steps)](Player& player) {
        for (const Steps& step : steps) step(player);
    };
}

Steps tap(const Query& query) {
    // The query is copied, because callers pass temporaries that are gone by the time the step is
    // played.
    return [query](Player& player) { player.tap(query); };
}

Steps tapAt(Vec2 point) {
    return [point](Player& player) {
        // A bare point is not tied to a node, so the screen has to come to rest before the touch
        // or it may land on something else.
        player.settle();
        player.tapAt(point);
    };
}

Steps menu(Menu entry, const std::string& caption = {}) {
    // Without a caption the step ends once the menu entry is open, as in menu(Menu::Gacha).
    return [=](Player& player) {
        player.openMenu(entry);
        if (!caption.empty()) player.tap(caption);
    };
}

Steps agree(const std::string& question) {
    // Names the button to press, for questions where the request is sent only on consent.
    return [question](Player& player) { player.answer(question, "はい"); };
}

Steps fill(int box, const std::string& text) {
    // Boxes are counted from zero among the edit boxes that the query finds.
    return [=](Player& player) {
        player.tap(Query::of<EditBox>().nth(box));
        player.type(text);
    };
}

Steps pick(int uniqId) {
    return [uniqId](Player& player) { pickCreature(player, uniqId); };
}

/// Lets a list that the game has fetched grow too old to be shown again.
Steps age(int seconds) {
    return [seconds](Player& player) { player.skipTime(seconds); };
}

template <class Screen>
Query on() {
    return Query::of<Screen>();
}

// The table, in parts that can be played side by side.

Cases operator+(Cases first, const Cases& second) {
    // The left table is taken by value, so the sum is built in that copy and the right table is
    // left as it was.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The touches are the same for all of these, as passing the title sets off the whole chain of
// loading requests; the path alone decides which of them is spoilt. In the first case the notice
// is empty and the refusal is not, so a cut or garbled answer shows just the link's alert, while a
// refused one shows the text about moved data.
Cases loadingCases() {
    Cases cases{{.path = "/auth/check",
                 .send = &Player::passTitle,
                 .endsOn = on<SplashScene>(),
                 .from = From::WhereItEnded,
                 .refusal = "データを移行した可能性が"}};
    for (const char* path : kLoadingRequests) {
        // The fields are given by position here, so the empty braces stand for the steps of leave
        // and keep From in its place.
        cases.push_back({path, &Player::passTitle, on<TitleScene>(), "タイトルに戻ります。", {}, From::WhereItEnded});
    }
    return cases;
}

Steps enterHandOver(const std::string& restoreId) {
    // Box 0 takes the restore id and box 1 the password, before the form is confirmed.
    return inTurn({tap("データ引き継ぎ"), fill(0, restoreId), fill(1, kPassword), tap("決 定")});
}

// The hand-over comes last because its final cut lets the server carry it out, after which the
// account belongs to this device.
Cases newDeviceCases(const std::string& restoreId) {
    const Steps apply = [](Player& player) {
        // Both signs are needed: the button of a question, and the name screen beneath it. Either
        // alone could be met at another point of the opening. When the question is already up,
        // there is nothing to carry on through.
        Newcomer(player).carryOnUntil("the name's confirmation",
                                      [&] { return player.sees("いいえ") && player.find<RegistNameLayer>(); });
        player.answer("とけい職人", "はい");
    };
    return {
        {"/auth/regist", apply, on<TitleScene>(), "一度タイトルに戻ります。", {}, From::WhereItEnded},
        {"/auth/restore", enterHandOver(restoreId), on<TitleScene>(), "できませんでした。", {}, From::WhereItEnded}};
}

Cases trialCases() {
    const Steps hearTalk = [](Player& player) {
        // Waits until the trial's caption is in view and 900.201.png has gone, so that the tap
        // that follows is not made too early.
        Newcomer(player).carryOnUntil("the trial",
                                      [&] { return player.sees("お試しガチャ") && !player.sees("900.201.png"); });
    };
    const Steps keep = [](Player& player) {
        // A failed commit leaves the player on the gacha's own screen, where the draw has been
        // made. A later attempt then goes straight to the question, and only one that starts
        // elsewhere draws first.
        player.find<ActionGachaLayer>() ? gachaSteps::reachTrialQuestion(player) : gachaSteps::drawTrial(player);
        gachaSteps::keepTrial(player);
    };
    // The lesson allows no way round by home, so each attempt follows from where the last one ended.
    return {{.path = "/gacha/pre_begin",
             .send = inTurn({hearTalk, tap("お試しガチャ")}),
             .endsOn = on<GachaPreLayer>(),
             .from = From::WhereItEnded},
            {.path = "/gacha/pre_commit",
             .send =
                 [=](Player& player) {
                     // The first attempt comes from the title, where the run of the case before it
                     // ended, and has to go through the talk; the later ones are already past it.
                     if (!player.find<ActionGachaLayer>()) hearTalk(player);
                     keep(player);
                 },
             .endsOn = on<ActionGachaLayer>(),
             .from = From::WhereItEnded}};
}

// The operations that use up or change a creature mostly have one of their own: kForSale is sold,
// kMaterial is fed to the leader, kEgg evolves, and kBell takes kTwinBell. The last link fault of
// a case lets the server act, so a creature shared with such a case could be missing for a later
// one.
Cases creatureCases() {
    const auto entry = [](const char* caption) { return menu(Menu::Creatures, caption); };
    const Steps start = tap("スタート");
    const Steps addMaterial = [](Player& player) { growthSteps::chooseMaterials(player, {kMaterial}); };
    const Steps openDetail = [](Player& player) { player.longTap(Query("002/3.pvr.ccz")); };
    // The failed lock leaves the detail open, so this serves as that case's way out. It taps near
    // the edge until the screen is gone rather than once, as a single touch may come too early.
    const Steps closeDetail = [](Player& player) {
        player.tapAtUntil({5, 700}, "the detail to close", [&] { return !player.find<MobStatusLayer>(); });
    };
    return {
        {"/unit/set_unit", inTurn({entry("ユニット編成"), tapAt({375, 290}), pick(kKnight)}), on<UnitSelectLayer>()},
        {"/mob/set_lock", inTurn({entry("ヴァルノト強化"), openDetail, tap("101.109.png")}), on<MobStatusLayer>(), "",
         closeDetail},
        {"/mob/sell", inTurn({entry("ヴァルノト売却"), pick(kForSale), tap("売却"), agree("売却価格")}),
         on<SellSelectLayer>()},
        {"/action/mix", inTurn({entry("ヴァルノト強化"), pick(kLeader), addMaterial, start}), on<MobMixLayer>()},
        {"/action/evo",
         inTurn({entry("ヴァルノト進化"), pick(kEgg), tap(Query("101.120.png").nth(0)), start, agree("進化後は")}),
         on<EvoMobLayer>()},
        {"/action/unlimit", inTurn({entry("レベル上限解放"), pick(kKnight), start, agree("本当によろしいですか？")}),
         on<UnlimitMobLayer>()},
        {"/action/spec_up",
         inTurn({entry("オーバークロック"), pick(kBell), pick(kTwinBell), start, agree("本当によろしいですか？")}),
         on<SpecupMobLayer>()},
    };
}

Cases skillCases() {
    // Opens the leader's skill slot with the given index, counted from zero. The short wait lets
    // the slots finish their entrance, since a tap during it could miss.
    const auto slot = [](int index) {
        const Steps letSlotsGrow = [](Player& player) { player.wait(0.3); };
        return inTurn(
            {menu(Menu::Skills, "スキルセット"), pick(kLeader), letSlotsGrow, tap(Query("101.110.png").nth(index))});
    };
    // The search is kept to the icon table, because the same picture may also stand elsewhere on
    // the screen.
    const auto item = [](int id) { return tap(Query(fmt::format("004/{}.pvr.ccz", id)).in(on<IconTable>())); };
    const Steps firstSkill = [](Player& player) {
        // The icon is fetched straight from the table and not by a query, so the table has to be
        // at rest and filled first.
        player.settle();
        player.tap(player.waitFor<IconTable>()->getIconWithIndex(0));
    };
    // Setting a skill uses slot 1, while strengthening and forgetting both use slot 0. Forgetting
    // must stay last, as its final cut lets the server remove the skill that the strengthening
    // needs.
    return {
        {"/skill/make",
         inTurn({menu(Menu::Skills, "スキル作成"), item(1001), tap("セレクト"), item(2001), tap("スタート"),
                 agree("作成しますか？")}),
         on<SkillMakeLayer>()},
        {"/mob/set_skill", inTurn({slot(1), firstSkill, tap("スタート"), agree("セットしますか？")}),
         on<SkillSetSelectLayer>()},
        {"/mob/upd_skill", inTurn({slot(0), tap("強 化"), agree("強化しますか？")}), on<SkillMobLayer>()},
        {"/mob/del_skill", inTurn({slot(0), tap("忘れる"), agree("削除しますか？")}), on<SkillMobLayer>()},
    };
}

Cases shopCases() {
    const Steps store = tap("100.006.png");
    // A receipt that is still pending is sent as the store opens.
    const Steps payOnce = [store](Player& player) {
        // Has to be read before the store opens, because opening it sends the pending receipt and
        // may clear it. The first attempt finds none and buys; after a failure the receipt is
        // still there, and opening the store is enough to send the request again.
        const bool paid = !pendingReceipts::all().empty();
        store(player);
        if (paid) return;
        player.tap(Query("購入").nth(0));
        player.tap("購入する");
    };
    // The /auth/check case lands on the title but keeps the default From::Home, so each of its
    // attempts is followed by a way home, which is a login when there is no hub. The box extension
    // gives its own way back, since its screen has to be left before the menu can be used.
    return {
        {"/shop/buy_stamina", inTurn({menu(Menu::Shop, "スタミナ回復"), agree("vozを2つ使用して")}),
         on<ShopMenuLayer>()},
        {"/shop/ex_box", inTurn({menu(Menu::Shop, "ボックス拡張"), tap("拡 張"), agree("に拡張します。")}),
         on<BoxExtensionLayer>(), "", tap("もどる")},
        {"/shop/buy", inTurn({menu(Menu::Shop, "アイテム購入"), tap("銅の巻き鍵  2個"), agree(">>")}),
         on<ShopItemListLayer>()},
        {"/auth/check", menu(Menu::Gacha), on<TitleScene>()},
        {"/gacha/start", inTurn({menu(Menu::Gacha, "1回ガチャ"), agree("ガチャを開始しますか？")}), on<GachaLayer>()},
        {"/purchase/get", store, on<PointListLayer>()},
        {"/purchase/finish_and", payOnce, on<PointListLayer>(), "認証サーバにてエラーが"},
    };
}

Cases marketCases() {
    const auto entry = [](const char* caption) { return inTurn({tap("101.013.png"), tap(caption)}); };
    // The first tap selects an icon and the second opens it.
    const auto twice = [](const Query& icon) { return inTurn({tap(icon), tap(icon)}); };
    // Kept to the table, so that an equal icon outside it is not tapped.
    const Steps firstKind = twice(Query("004/2001.pvr.ccz").in(on<IconTable>()));
    const Steps needles = twice(Query("004/2008.pvr.ccz").in(on<IconTable>()));
    const Steps firstRow = tap(Query("101.121.png").nth(0));
    // Each case goes one step further than the one before it: list, then kind, then purchase. The
    // earlier requests on the way succeed, because the fault is tied to the path of the case
    // alone.
    return {
        {"/market/get", entry("マーケットアイテム"), on<MarketListLayer>()},
        {"/market/item", inTurn({entry("マーケットアイテム"), firstKind}), on<MarketItemLayer>()},
        {"/market/buy",
         inTurn({entry("マーケットアイテム"), firstKind, firstRow, tap("購 入"), agree("購入しますか？")}),
         on<MarketItemLayer>(), "購入に\n失敗しました。"},
        {"/market/open",
         inTurn({entry("アイテム出品"), needles, fill(0, "2"), fill(1, "99999"), tap("出 品"), agree("出品価格")}),
         on<MarketOpenLayer>(), "出品に\n失敗しました。"},
        {"/market/my", entry("出品中アイテム"), on<MarketMyLayer>()},
        // The list is fetched at each visit, so the last attempt needs a second listing.
        {"/market/close",
         [=](Player& player) {
             // Lists one needle by a direct call, without the selling screens. The fault is armed
             // for /market/close, so this request is not the one spoilt. Its result is ignored: if
             // the listing is turned down, the attempt goes on with one that is already there.
             ZqApiMarket::open(ZqData::getInstance()->getItemWithID(kNeedle), 1, 99999, [](ApiStatus) {});
             // The chain is built and played at once, after the listing has been asked for.
             inTurn({entry("出品中アイテム"), firstRow, tap("清 算"), agree("清算しますか？")})(player);
         },
         on<MarketMyLayer>()},
    };
}

Cases friendCases() {
    const auto entry = [](const char* caption) { return inTurn({menu(Menu::Other, "フレンド"), tap(caption)}); };
    // Ends with the search request itself. The case for /friend/send plays the same touches, but
    // there the search succeeds and its alert has to be closed before the application can be sent.
    const Steps search = inTurn({entry("フレンド検索"), fill(0, "100000007"), tap("検 索")});
    const Steps closeFound = [](Player& player) { player.answer("見つかりました！"); };
    // The list is aged only where its own request is the one to spoil; without that the game could
    // show the list it has and send nothing. Confirming and deleting merely pass through the list.
    return {
        {"/friend/get", inTurn({age(30), entry("フレンドリスト")}), on<FriendListLayer>()},
        {"/friend/search", search, on<FriendSearchLayer>()},
        {"/friend/send", inTurn({search, closeFound, tap("申請"), agree("フレンド申請しますか？")}),
         on<FriendSearchLayer>()},
        {"/friend/confirm", inTurn({entry("フレンド承諾待ち"), tap("承諾"), agree("フレンド登録しますか？")}),
         on<FriendListLayer>()},
        {"/friend/delete", inTurn({entry("フレンドリスト"), tap("削除"), agree("削除しますか？")}),
         on<FriendListLayer>()},
    };
}

Cases homeCases() {
    const Steps news = tap("101.011.png");
    // The news is aged by 900 seconds for /info/get, so that the list is fetched again. /info/open
    // needs just a headline to tap, whether the list is new or kept. The password screen has no
    // menu bar within reach and is left by its own button.
    return {
        {"/info/get", inTurn({age(900), news}), on<InfoLayer>()},
        {"/info/open", inTurn({news, tap("魔導と時の世界へようこそ！")}), on<InfoLayer>()},
        {"/mission/clear", inTurn({tap("101.012.png"), tap("スペシャル"), tap("(100%)")}), on<MissionLayer>()},
        {"/setting/confirm",
         inTurn({menu(Menu::Other, "ユーザー情報変更"), fill(0, "あたらしい名"), tap("登 録"),
                 agree("でよろしいですか？")}),
         on<UserSettingLayer>()},
        {"/setting/set_cpass", inTurn({menu(Menu::Other, "データ引き継ぎ設定"), fill(0, kPassword), tap("決 定")}),
         on<RestoreSettingLayer>(), "できませんでした。", tap("もどる")},
    };
}

Steps openGroups(const char* mode) {
    // Just the pointer is kept, so the mode must be a text that outlives the step, such as the
    // literals used below.
    return [mode](Player& player) { questSteps::openGroups(player, mode); };
}

Steps firstQuest(const char* mode) {
    return inTurn({openGroups(mode), [](Player& player) { questSteps::pickQuest(player); }});
}

// The callback gives the account stamina before each battle, as one case starts a battle for each
// of its five attempts. It is called when a step is played, not when the table is built.
Cases questCases(const std::function<void()>& refillStamina) {
    const auto fight = [refillStamina](int unit, int quest) -> Steps {
        return [=](Player& player) {
            refillStamina();
            // The choice of unit is written straight into the game's data, so no formation screen
            // is needed. The case with unit 1 and quest 25 has to be lost, because its next step
            // answers the alert of a defeat; making the second unit of kMeans stronger could break
            // it.
            ZqData::getInstance()->setSelectedUnit(unit);
            Fighter fighter(player);
            fighter.startQuest(quest);
            // The condition never holds, so nothing here stops the attack before the battle is
            // over.
            fighter.attackUntil([](ZqObjMember&) { return false; });
        };
    };
    // From the second visit on the screen opens on that tab by itself.
    const Steps eventTab = [](Player& player) {
        if (!Preferences::getBool("ZqAPP16_KEY_QUEST")) player.tap("イベント");
    };
    const Steps closeDefeat = [](Player& player) { player.answer("クエスト失敗しました"); };
    // Dropping the guests that the game holds makes it ask for them again at the quest. For the
    // event list, 60 seconds are skipped to the same end.
    return {
        {"/friend/get_guest", inTurn({[](Player&) { ZqData::getInstance()->guests.reset(); }, firstQuest("シングル")}),
         on<QuestGuestLayer>()},
        {"/quest/start_s", inTurn({firstQuest("シングル"), tap(questSteps::kNoGuest), tap("スタート")}),
         on<QuestUnitSelectLayer>()},
        // The battle asks again by itself.
        {"/quest/result", fight(0, 1), on<BattleResult>(), "", questSteps::leaveResults},
        {"/quest/q_continue", inTurn({fight(1, 25), closeDefeat, agree("vozを5個使用して")}), on<BattleResult>(), "",
         questSteps::leaveResults},
        {"/quest/get_event", inTurn({age(60), tap("101.001.png"), tap("シングル"), eventTab}), on<TitleScene>()},
    };
}

Cases roomCases(const std::function<void()>& keepRoomListed) {
    // The callback runs before the list is opened, in each attempt, so that the host's room is
    // still offered when the request arrives.
    const Steps list =
        inTurn({[keepRoomListed](Player&) { keepRoomListed(); }, openGroups("マルチ"), tap("公開部屋を一覧で探す")});
    const Steps make = inTurn({firstQuest("マルチ"), tap("募 集"), tap("スタート")});
    // Reaching the lobby is not enough: the loading view can still lie over it and swallow the
    // next touch.
    const Steps awaitLobby = [](Player& player) {
        Fighter(player).awaitStep(BattleStep::Lobby);
        player.waitUntilGone(on<LoadingView>());
    };
    const Steps disband = inTurn({tap("解 散"), agree("ホームに戻りますか？")});
    const Steps awaitHome = [](Player& player) { player.waitFor<HomeLayer>(); };
    // Making a room sends both /quest/make_room and /quest/open_room, so two cases share the same
    // touches and differ by path. The second case for /quest/open_room lets one call through and
    // spoils the next. When closing or cancelling fails, the player stays in the lobby, so the
    // button to disband is what must show, and disbanding is the way out.
    return {
        {"/quest/get_room", list, on<QuestRoomLayer>(), "見つかりませんでした。"},
        {"/quest/check_room", inTurn({list, tap("あるじ"), tap("スタート")}), on<QuestRoomLayer>(),
         "開催者が募集を締め切りました。"},
        {"/quest/make_room", make, on<QuestUnitSelectLayer>()},
        {"/quest/open_room", make, on<EventLayer>(), "通信が切断されました。"},
        // The call that keeps a lobby's room listed.
        {.path = "/quest/open_room",
         .send = inTurn({make, awaitLobby}),
         .endsOn = on<EventLayer>(),
         .notice = "通信が切断されました。",
         .repeats = 1},
        {"/quest/close_room", inTurn({make, awaitLobby, tap("800.013.png")}), "解 散", "",
         inTurn({disband, awaitHome})},
        {"/quest/cancel_room", inTurn({make, awaitLobby, disband}), "解 散", "", inTurn({disband, awaitHome})},
    };
}

TestServer::Account makeAccountWithMeans(TestServer& server) {
    return server.makeAccount({.residentFriends = true, .grant = kMeans});
}

/// Plays the cases one after another, with a login after each.
Steps spoilingFromHome(TestServer& server, const TestServer::Account& account, const Cases& cases) {
    // The account and the table are copied, as callers hand over temporaries. The server is held
    // by reference and must outlive the steps.
    return [&server, account, cases](Player& player) {
        LinkFaultRun run(player, server, account.id);
        player.storeAccount(account);
        // Sets every bit before the first login, since the tables have no steps of their own for
        // closing help pages.
        ZqData::getInstance()->helpPopup = ~0;
        run.logInAndCompare();
        // A spoilt case ends at the title with the device perhaps behind the server. The login
        // brings the two together again, so the next case starts from home with matching holdings.
        for (const LinkFaultCase& operation : cases) {
            run.spoil(operation);
            SCOPED_TRACE("the login after " + operation.path);
            run.logInAndCompare();
        }
    };
}

}  // namespace

TEST(LinkFaultTable, HoldsEveryOperation) {
    // A set, because /auth/check and /quest/open_room each appear in more than one case and must
    // count once.
    std::set<std::string> paths;
    // The tables are only built here and no step is played, so an empty restore id and empty
    // callbacks do no harm.
    for (const Cases& cases : {loadingCases(), newDeviceCases(""), trialCases(), creatureCases(), skillCases(),
                               shopCases(), marketCases(), friendCases(), homeCases(), questCases({}), roomCases({})}) {
        for (const LinkFaultCase& operation : cases) paths.insert(operation.path);
    }
    EXPECT_EQ(paths.size(), 65u + 2) << "the operations, and the two lists of files";
}

TEST_F(Journey, LinkFaultsWhileLoading) {
    const auto account = makeAccountWithMeans(server);
    play([&](Player& player) {
        LinkFaultRun run(player, server, account.id);
        player.storeAccount(account);
        // No login comes between the cases: each one ends at the title, which is where the next
        // begins. The login after the loop shows that loading works once the faults are over.
        for (const LinkFaultCase& operation : loadingCases()) run.spoil(operation);
        run.logInAndCompare();
    });
}

TEST_F(Journey, LinkFaultsOnANewDevice) {
    const auto account = makeAccountWithMeans(server);
    play([&](Player& player) {
        // Borrows the account's token for a single request, so the password can be set without
        // logging in. The account is not stored on the device, which therefore still starts as a
        // new one.
        ZqData::getInstance()->sessionToken = account.token;
        ZqApiAuth::setCpass(kPassword, [](ApiStatus status) { EXPECT_TRUE(status.ok()); });
        // The answer arrives while the game runs on, so the restore id is read from the server
        // after this pause.
        player.wait(1);
        const std::string restoreId = server.account(account.id).restoreId;

        LinkFaultRun run(player, server, account.id);
        for (const LinkFaultCase& operation : newDeviceCases(restoreId)) run.spoil(operation);
        // The hand-over whose answer was lost has locked the old device out, so this one must get in.
        enterHandOver(restoreId)(player);
        player.answer("正常に完了しました！");
        player.wait(0.5);
        // The holdings are compared with the handed-over account, so this also shows that the
        // device did not end up with a newly registered one.
        run.logInAndCompare();
    });
}

TEST_F(Journey, LinkFaultsInTheTrialGacha) {
    // The account stands at the gacha step of the tutorial and is given no means, since the trial
    // cases spend nothing from kMeans.
    const auto learner = server.makeAccount({.tutorialStep = TutorialNo::Gacha});
    play([&](Player& player) {
        LinkFaultRun run(player, server, learner.id);
        player.storeAccount(learner);
        for (const LinkFaultCase& operation : trialCases()) run.spoil(operation);
        run.logInAndCompare();
    });
}

TEST_F(Journey, LinkFaultsInGrowth) {
    play(spoilingFromHome(server, makeAccountWithMeans(server), creatureCases() + skillCases()));
}

TEST_F(Journey, LinkFaultsInTheShops) {
    play(spoilingFromHome(server, makeAccountWithMeans(server), shopCases() + marketCases()));
}

TEST_F(Journey, LinkFaultsAtHomeAndWithFriends) {
    play(spoilingFromHome(server, makeAccountWithMeans(server), homeCases() + friendCases()));
}

TEST_F(Journey, LinkFaultsInQuests) {
    const auto account = makeAccountWithMeans(server);
    // Runs before each battle. The server and the account are captured by reference, and both
    // outlive the play.
    play(spoilingFromHome(server, account, questCases([&] { server.grant(account.id, {.stamina = 29}); })));
}

TEST_F(Journey, LinkFaultsInRooms) {
    const auto account = makeAccountWithMeans(server);
    const auto host = server.makeAccount({.name = "あるじ"});
    // Taken before the host opens the room. Setting the clock back to it before each listing keeps
    // the room from growing too old while the cases run, as the host has left by then.
    const int opening = server.time();
    play([&](Player& player) {
        player.logIn(host);
        questSteps::openRoomQuietly(player);
    });
    Lockstep alone(1);
    play([&](Player& player) {
        // Keeps the game's time from running away from the battle server's answers.
        const CoopPlayer pace(player, alone, 0);
        // Played in place instead of being handed to play(), so that the pace set above lasts for
        // the whole run.
        spoilingFromHome(server, account, roomCases([&] { server.setTime(opening); }))(player);
    });
}
