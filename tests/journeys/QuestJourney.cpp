/*
 * Plays the quest screens as a person would, tapping captions and pictures, from choosing a quest
 * to the result or the refusal. Each test makes its accounts on the server and then passes play a
 * script that drives the Player. Along the way the scripts compare the screens with the client's
 * model in ZqData, and the solo test also compares that model with the server's account. Steps
 * within a script depend on the screen the previous one left open. Some scripts change the model
 * or make the server refuse a request, to reach cases that ordinary play would reach slowly.
 */
#include "Classes/battle/quest/QuestGroupLayer.h"
#include "Classes/battle/quest/QuestGuestLayer.h"
#include "Classes/battle/quest/QuestListLayer.h"
#include "Classes/battle/quest/QuestModeLayer.h"
#include "Classes/battle/quest/QuestRoomLayer.h"
#include "Classes/battle/quest/QuestSearchLayer.h"
#include "Classes/battle/quest/QuestUnitSelectLayer.h"
#include "Classes/battle/result/ResultDrop.h"
#include "Classes/battle/result/ResultQuest.h"
#include "Classes/battle/stage/SpecialCutIn.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/SwipeLight.h"
#include "Classes/ui/SwipeView.h"
#include "Classes/ui/WebDialog.h"
#include "platform/widget/EditBox.h"
#include "tests/support/Fighter.h"
#include "tests/support/Journey.h"
#include "tests/support/QuestSteps.h"
#include "tests/support/Tags.h"

using namespace questSteps;

namespace {

// The entry item of a quest in the event group; QuestLists grants one and later takes it away.
constexpr int kVaultKey = 4002;

// Lets the screen settle first, since during a transition the current layer may still be the old
// one. With no current layer the cast gives null and the result is false.
template <class Screen>
bool isOn(Player& player) {
    player.settle();
    return dynamic_cast<Screen*>(player.hub()->currentLayer) != nullptr;
}

// Throws when the name is missing, so callers can use the result without a null check. The friend
// belongs to the model's list; a caller that needs it for longer holds a reference.
ZqObjFriend* friendNamed(const std::string& name) {
    for (ZqObjFriend* known : orEmpty(ZqData::getInstance()->friends)) {
        if (known->friendName == name) return known;
    }
    throw std::runtime_error("no friend is called " + name);
}

void swipeToNextUnit(Player& player) {
    // A drag of 400 to the left turns one page, and the wait lets the page come to rest before the
    // next touch.
    player.drag({600, 500}, {200, 500});
    player.wait(0.5);
}

void enterWord(Player& player, const std::string& word) {
    player.tap(Query::of<EditBox>());
    player.type(word);
    player.tap("決 定");
}

}  // namespace

TEST_F(Journey, SoloQuest) {
    // Positions in the skill list granted below: 101 is slot 0, 301 slot 1 and 403 slot 2, the
    // same for the three creatures.
    enum Slot { kSlash, kHeal, kRally };
    // Rank 9 with 300 experience is close enough to the next rank for one quest to reach 10. The
    // unit names creatures 4 to 6, the three added below, as the account already holds numbers 1
    // to 3.
    TestServer::Grant grant{.rank = 9, .rankExp = 300, .questProgress = 6, .units = {{4, 5, 6}}};
    for (const int species : {1, 4, 6}) {
        grant.creatures.push_back({.species = species, .level = 12, .skills = {{101}, {301}, {403}}});
    }
    const auto account = server.makeAccount({.grant = grant});
    // Fixes the server's random numbers, because the test expects particular rewards and at least
    // one new creature.
    server.setSeed(3);
    play([&](Player& player) {
        const ZqData& data = *ZqData::getInstance();
        Fighter fighter(player);
        player.logIn(account);
        // Both numbers are copied now, since the model is updated in place by the start and by the
        // result.
        const int staminaBefore = data.user->stamina;
        const size_t ownedBefore = data.mobs->size();

        player.tap("101.001.png");
        player.wait(0.6);
        player.shot("mode");
        player.tap("シングル");
        player.answer("クエスト解放！");
        player.shot("groups");
        pickQuest(player, "灯台の入り江", "さざなみの浜");
        player.waitFor<WebDialog>();
        player.shot("guest-help");
        pickGuest(player, "見習いピコ");
        player.shot("confirmation");
        questSteps::start(player);
        EXPECT_EQ(data.user->stamina, staminaBefore - 7);
        const RefVector<ZqObjMember> party = fighter.battle()->getMember();
        // Three creatures of the player's own and the guest, who comes last at index 3. The size
        // is asserted because party[3] is read next.
        ASSERT_EQ(party.size(), 4u);
        EXPECT_EQ(party[3]->ownerName, "見習いピコ");

        fighter.skill(kRally);
        fighter.skill(kSlash);
        fighter.attack();
        int wounded = 0;
        // Attacks until a heal is worth casting: somebody is hurt, and the one about to act is not
        // the guest and has at least 10 sp. The search also leaves the index of the first hurt
        // ally in wounded; with nobody hurt it equals party.size(), which the first condition
        // rejects before it can be used as an index.
        ASSERT_TRUE(fighter.attackUntil([&](ZqObjMember& actor) {
            wounded = std::ranges::find_if(party, [](auto& ally) { return ally->hp < ally->maxHp; }) - party.begin();
            return wounded < std::ssize(party) && &actor != party[3] && actor.sp >= 10;
        }));
        const int hp = party[wounded]->hp;
        fighter.skillOn(kHeal, wounded);
        // The healed hp is read at this step and not later, when another enemy attack could have
        // lowered it again.
        fighter.awaitStep(BattleStep::AfterAction);
        EXPECT_GT(party[wounded]->hp.getInt(), hp);
        ASSERT_TRUE(fighter.attackUntil([](ZqObjMember& actor) { return actor.getSpecPercent() >= 100; }));
        fighter.special();
        player.waitFor<SpecialCutIn>();
        fighter.attackUntilResult();

        player.waitFor<ResultQuest>();
        player.waitFor("RANK UP!");
        player.shot("rank-goal");
        player.answer("オーバークロック");
        player.wait(2);
        EXPECT_TRUE(player.sees("120"));
        ASSERT_TRUE(player.sees("800.301.png"));
        // Taps an empty corner to move the result on, as many times as needed, until the drops
        // appear.
        player.tapAtUntil({5, 5}, "the creatures", [&] { return player.find<ResultDrop>() != nullptr; });
        player.waitFor("003.201.png");
        passRewards(player);
        player.shot("guests");
        player.tap("見習いピコ");
        player.answer("にフレンド申請しますか？", "はい");
        player.answer("フレンド申請しました。");
        leaveResults(player);
        player.shot("home");
        EXPECT_EQ(player.hub()->currentLayer->screenId, ScreenId::Home);
        // The guests are forgotten after the quest, so the next one does not offer the same list.
        EXPECT_FALSE(data.guests);

        const TestServer::AccountState held = server.account(account.id);
        EXPECT_EQ(held.rank, 10);
        EXPECT_EQ(held.questProgress, 7);
        EXPECT_EQ(data.user->rank, held.rank);
        EXPECT_EQ(data.user->rankExp, held.rankExp);
        EXPECT_EQ(data.user->stamina, held.stamina);
        EXPECT_EQ(data.user->money, held.money);
        EXPECT_GT(held.creatures.size(), ownedBefore);
        // With equal sizes, finding each server creature in the client's list below shows that
        // both hold the same ones. The ASSERT inside the loop keeps a missing creature from being
        // dereferenced.
        ASSERT_EQ(data.mobs->size(), held.creatures.size());
        for (const TestServer::Creature& creature : held.creatures) {
            ASSERT_TRUE(data.getMobWithID(creature.id));
            EXPECT_EQ(data.getMobWithID(creature.id)->masterId, creature.species);
        }
    });
}

TEST_F(Journey, QuestLists) {
    // Stamina 5 is too little for one of the normal quests, progress 4 leaves a later quest
    // hidden, and the single key is enough to be asked about spending it.
    const auto account = server.makeAccount({.grant = {.stamina = 5, .questProgress = 4, .items = {{kVaultKey, 1}}}});
    play([&](Player& player) {
        ZqData& data = *ZqData::getInstance();
        player.logIn(account);
        player.tap("101.001.png");
        player.wait(0.5);
        // A tap outside the buttons closes the mode choice and leaves the home screen as it was.
        player.tapAt({375, 1050});
        player.waitUntilGone(Query::of<QuestModeLayer>());
        EXPECT_EQ(player.hub()->currentLayer->screenId, ScreenId::Home);

        openGroups(player);
        EXPECT_EQ(data.questGroup, 0) << "a single group is not announced";
        player.tap(kFirstGroup);
        player.shot("quests");
        EXPECT_FALSE(player.sees("森の将軍"));
        player.tap("迷いの振り子道");
        player.answer("スタミナが不足しています。");
        EXPECT_FALSE(data.selectedQuest);
        player.goBack();

        // The events are fetched again only after a minute.
        player.skipTime(60);
        // Counting starts after the minute has passed. The first switch to the events sends one
        // request, and the second, moments later, must use what that one brought.
        server.clearRequests();
        for (const char* tab : {"イベント", "ノーマル", "イベント"}) player.tap(tab);
        player.shot("events");
        EXPECT_EQ(server.requests().size(), 1u);
        const engine::Node* event = player.find("時の宝物庫")->getParent();
        expectTags(*event, {{20, 10, Query("イベント開催中！")}, {21, 12, Query("終了まで あと")}});
        if (const engine::Node* countdown = event->getChildByTag(21)) {
            EXPECT_FLOAT_EQ(countdown->getPositionX(), event->getContentSize().width - 180);
        }

        pickQuest(player, "時の宝物庫", "金貨の間");
        // Declining must leave no quest selected; accepting further down leads on to the guest
        // screen.
        player.answer("を 1個 消費します。", "いいえ");
        EXPECT_FALSE(data.selectedQuest);
        player.shot("entry-item");
        const engine::Node* quest = player.find("金貨の間")->getParent();
        expectTags(*quest, {{10, 10, Query("時の宝物庫")},
                            {11, 11, Query("金貨の間")},
                            {12, 12, Query("スタミナ")},
                            {20, 20, creatureIcon()},
                            {21, 21, Query("200.023.png")}});
        if (const engine::Node* badge = quest->getChildByTag(21)) {
            expectTags(*badge, {{22, 22, Query::of<engine::Sprite>()}});
        }
        player.tap("金貨の間");
        player.answer("を 1個 消費します。", "はい");
        closeHelp(player);
        EXPECT_TRUE(isOn<QuestGuestLayer>(player));
        player.goBack();
        // Agreeing has not spent the key, since no quest was started. Emptying the client's count
        // alone shows that the client itself turns the player away.
        data.getItemWithID(kVaultKey)->count = 0;
        player.tap("金貨の間");
        player.answer("を 1個 必要です。");
        player.goBack();

        // One event ends and another begins while they are on the screen.
        ZqMstQuestGroup* ending = ZqMaster::getInstance()->getQuestGroup(1001);
        ZqMstQuestGroup* coming = ZqMaster::getInstance()->getQuestGroup(1002);
        // Both events turn at the same moment, ten seconds from now. Changing tabs builds the list
        // again with these times.
        ending->endTime = coming->startTime = Zq::getTimerNow() + 10;
        for (const char* tab : {"ノーマル", "イベント"}) player.tap(tab);
        // Not begun yet, so the tap must not open it. After 11 seconds the roles are swapped: the
        // ended event stays shut and the new one opens.
        player.tap(coming->name);
        EXPECT_TRUE(isOn<QuestGroupLayer>(player));
        player.wait(11);
        player.shot("events-turned");
        player.tap(ending->name);
        EXPECT_TRUE(isOn<QuestGroupLayer>(player));
        EXPECT_TRUE(player.sees("イベント終了"));
        EXPECT_TRUE(player.sees("CLOSE"));

        // The list comes back where it was left.
        player.drag({375, 800}, {375, 650}, 1);
        player.wait(2);
        const float restingY = centreOf(*player.waitFor(coming->name)).y;
        player.tap(coming->name);
        EXPECT_TRUE(isOn<QuestListLayer>(player));
        player.goBack();
        EXPECT_NEAR(centreOf(*player.waitFor(coming->name)).y, restingY, 1);

        // Shrinks the box to 3 on the client, so the creatures already held fill it and the event
        // is refused.
        data.user->boxSize = 3;
        player.tap(coming->name);
        player.answer("一杯のため");

        // An empty event tab has no list to slide out.
        ZqMaster::getInstance()->eventGroups->clear();
        // Passes through the empty tab in both directions, so it has to slide in as well as out.
        for (const char* tab : {"ノーマル", "イベント", "ノーマル"}) player.tap(tab);
        player.waitFor(kFirstGroup);
    });
}

TEST_F(Journey, QuestGuests) {
    // Creature 4 is the one granted here, at level 30. The first unit pairs it with a level 1
    // creature and the second holds it alone, which gives the pages different averages.
    const auto account =
        server.makeAccount({.grant = {.creatures = {{.species = 2, .level = 30}}, .units = {{1, 4}, {4}}}});
    // Six friends, one more than the five that the guest list is expected to show, each led by a
    // level 20 creature.
    for (int number = 1; number <= 6; ++number) {
        const auto other = server.makeAccount({.name = fmt::format("とも{}", number),
                                               .grant = {.creatures = {{.species = 7, .level = 20}}, .units = {{4}}}});
        server.befriend(account.id, other.id);
    }
    play([&](Player& player) {
        ZqData& data = *ZqData::getInstance();
        // Rows are tagged 0, 1, 2 and so on, and the count stops at the first missing tag. Each
        // caption that matches adds one.
        const auto friendRows = [&] {
            const auto& rows = player.hub()->currentLayer->getChildByTag(tag::Content);
            int count = 0;
            for (int index = 0; const Node* row = rows->getChildByTag(index); ++index) {
                for (const Node* part : row->getChildren()) count += captionOf(*part) == "FRIEND";
            }
            return count;
        };
        player.logIn(account);
        openGroups(player);
        pickQuest(player);
        closeHelp(player);
        player.shot("guests");
        EXPECT_EQ(friendRows(), 5);
        const std::string name = data.friends->front()->friendName;
        // This is the same record the guest screen works on. The level cap is written into it,
        // which is why its own level and attack are checked again after leaving the confirmation.
        const RefPtr<ZqObjFriend> guest = friendNamed(name);
        const int ownAttack = guest->attack;
        player.longTap(name);
        player.waitFor<MobStatusLayer>();
        player.wait(1);
        player.tapAt({5, 700});
        player.waitUntilGone(Query::of<MobStatusLayer>());

        // The guest is capped at the average level of each page's unit, and is itself again afterwards.
        pickGuest(player, name);
        player.shot("capped");
        auto* confirmation = player.find<QuestUnitSelectLayer>();
        // The average of levels 1 and 30 is 15.5, taken as 15, so the level 20 guest is lowered to
        // 15. On the next page the average is 30, and the guest keeps its own 20.
        EXPECT_EQ(confirmation->getGuest()->level, 15);
        swipeToNextUnit(player);
        player.shot("second-unit");
        EXPECT_EQ(confirmation->getGuest()->level, 20);
        swipeToNextUnit(player);
        // A refused start must leave the player on the confirmation, with the third unit selected
        // and the guest still capped for it, here at level 1. The refusal does not last, as the
        // start at the end goes through.
        server.refuse("/quest/start_s", 400);
        player.tap("スタート");
        EXPECT_TRUE(isOn<QuestUnitSelectLayer>(player));
        EXPECT_EQ(data.selectedUnit, 2);
        EXPECT_EQ(guest->level, 1);
        player.goBack();
        EXPECT_EQ(guest->level, 20);
        EXPECT_EQ(guest->attack, ownAttack);
        // Going back reuses the list already fetched; the refresh button asks the server again,
        // and without showing the help a second time.
        EXPECT_EQ(server.requestCount("/friend/get_guest"), 1);
        player.tap("更 新");
        player.settle();
        EXPECT_EQ(server.requestCount("/friend/get_guest"), 2);
        EXPECT_FALSE(player.find<WebDialog>());

        // Without a quest the confirmation falls back to the list, from which the road starts afresh.
        data.selectedQuest = nullptr;
        player.tap(name);
        EXPECT_TRUE(isOn<QuestListLayer>(player));
        EXPECT_FALSE(player.find<QuestGuestLayer>());
        player.tap(kFirstQuest);

        // The third unit is still the selected one, so emptying it leaves the quest without a
        // leader.
        data.units->at(2).clear();
        pickGuest(player, name);
        player.tap("スタート");
        player.answer("ヴァルノトがいません");
        player.goBack();

        data.setSelectedUnit(0);
        pickGuest(player, name);
        questSteps::start(player);
        // The member in battle keeps the capped level while the friend's own record is back at 20.
        EXPECT_EQ(Fighter(player).battle()->getMember().back()->level, 15);
        EXPECT_EQ(guest->level, 20);
        // Taking a friend along sets friendTime an hour ahead. The 5 seconds allow for the time
        // that passes before this line.
        EXPECT_NEAR(guest->friendTime, Zq::getTimerNow() + 3600, 5);
    });
}

TEST_F(Journey, QuestRooms) {
    // Leaves two rooms open on the server, one public and one behind a word, each hosted in a
    // session of its own. The rest of the test looks for them from a third account.
    for (const std::string word : {"", "4649"}) {
        const auto host = server.makeAccount({.name = word.empty() ? "だれでも" : "ないしょ"});
        play("host" + word, [&](Player& player) {
            player.logIn(host);
            openRoomQuietly(player, word);
        });
    }
    // Without stamina this player cannot make a room but can still look for one and join.
    const auto account = server.makeAccount({.grant = {.stamina = 0}});
    play([&](Player& player) {
        player.logIn(account);
        openGroups(player, "マルチ");
        player.tap("イベント");
        player.tap("砂時計の試練");
        player.answer("シングルのみ挑戦可能です。");
        player.shot("events");
        player.tap("公開部屋を一覧で探す");
        player.waitFor("見つかりませんでした。");
        EXPECT_FALSE(player.sees("合言葉で探す"));
        player.answer("見つかりませんでした。");
        player.goBack();
        player.tap("ノーマル");
        player.tap("公開部屋を一覧で探す");
        player.waitFor("だれでも");
        player.shot("public-rooms");
        const ZqMstQuest* first = ZqMaster::getInstance()->questTable->at(1);
        expectTags(*player.find("だれでも")->getParent(),
                   {{10, 10, Query(first->name)},
                    {11, 11, Query(ZqMaster::getInstance()->getQuestGroup(first->groupId)->name)},
                    {12, 12, Query("だれでも")},
                    {13, 13, Query::of<engine::Label>()},
                    {14, 14, creatureIcon()},
                    {15, 15, creatureIcon(first->iconMobId)}});
        // A room with a word must not show up in the public list.
        EXPECT_FALSE(player.sees("ないしょ"));
        player.goBack();

        // Making a room takes stamina; joining one does not.
        pickQuest(player);
        player.tap("募 集");
        player.answer("スタミナが不足しています。");
        player.shot("make-or-join");
        player.tap("参 加");
        player.tap("あいことば");
        player.tap("決 定");
        player.shot("word");
        EXPECT_TRUE(player.find<QuestSearchLayer>()) << "an empty word does nothing";
        // No room has this word. The public room must not be offered in its place, and the box
        // keeps the word for the next try.
        enterWord(player, "1");
        player.answer("合言葉で探すこともできます。");
        EXPECT_FALSE(player.sees("だれでも"));
        player.tap("あいことば");
        EXPECT_EQ(player.waitFor<EditBox>()->getText(), "1");
        enterWord(player, "4649");
        player.tap("ないしょ");
        player.shot("joining");

        // The room has filled up meanwhile. The list is fetched again, with the same word.
        server.refuse("/quest/check_room", 400);
        player.tap("スタート");
        player.answer("開催者が募集を締め切りました。");
        EXPECT_TRUE(isOn<QuestRoomLayer>(player));
        player.waitFor("ないしょ");
        player.goBack();

        // Raised on the client alone, which is enough to get past its own stamina check to the
        // confirmation.
        ZqData::getInstance()->user->stamina = 3;
        player.tap(kFirstQuest);
        player.tap("募 集");
        player.tap("設 定");
        // Seven digits are typed and the first six are kept.
        enterWord(player, "1234567");
        player.waitUntilGone(Query::of<QuestSearchLayer>());
        player.shot("making");
        EXPECT_TRUE(player.sees("123456"));
        const auto* making = player.find<QuestUnitSelectLayer>();
        expectTags(*making, {{10, 10, Query("200.022.png")}, {20, 20, Query::of<SwipeView>()}});
        expectTags(*making->getChildByTag(10), {{35, 35, Query::of<SwipeLight>()}, {40, 40, Query("123456")}});

        // Without a leader a room is not made; a room is joined, and the battle turns the guest back.
        for (RefVector<ZqObjMob>& unit : *ZqData::getInstance()->units) unit.clear();
        // Noted beforehand, so that the unchanged count shows the missing leader was caught before
        // any request was sent.
        const int rooms = server.requestCount("/quest/make_room");
        player.tap("スタート");
        player.answer("ヴァルノトがいません");
        EXPECT_EQ(server.requestCount("/quest/make_room"), rooms);
        player.openMenu(Player::Menu::Home);
        openGroups(player, "マルチ");
        player.tap("ノーマル");
        player.tap("公開部屋を一覧で探す");
        player.tap("だれでも");
        // Here the client does ask the server, one request more than before. The player is then
        // told the connection was cut and lands back on the main scene.
        const int checks = server.requestCount("/quest/check_room");
        player.tap("スタート");
        player.answer("通信が切断されました。");
        EXPECT_EQ(server.requestCount("/quest/check_room"), checks + 1);
        player.waitFor<MainScene>();
    });
}
