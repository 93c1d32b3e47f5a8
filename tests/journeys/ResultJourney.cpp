/*
 * Drives the pages that follow a battle without fighting one: showResults puts up a BattleResult
 * scene whose gains the test fills in by hand. ResultPages then taps through the rank-up, the
 * boxes, the creature cards, a creature's detail, the rewards and the friend requests to guests.
 * These steps share one scene, so their order and the number of taps matter: a tap too many or too
 * few leaves the next check on the wrong page. TutorialQuestGates takes an account at the quest
 * step through the talk and the quest choice, then through results that carry only gold.
 */
#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/result/BattleResult.h"
#include "Classes/battle/result/ResultDrop.h"
#include "Classes/battle/result/ResultGuest.h"
#include "Classes/battle/result/ResultQuest.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/ui/AlertView.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "tests/support/Ink.h"
#include "tests/support/Journey.h"
#include "tests/support/QuestSteps.h"
#include "tests/support/Tags.h"

namespace {

// Boxes are counted by this picture, so an opened box has to stop showing it for the count to
// fall.
constexpr const char* kClosedBox = "800.301.png";
/// Where a page of results shows what a box held.
constexpr int kDropZ = 51;

// Matches by prefix, so the test asks for a cover on each card without pinning which one.
const Query kRarityCover{"a rarity cover",
                         [](const engine::Node& node) { return captionOf(node).starts_with("003.20"); }};

// Gold and premium rewards pass 0 as the id and carry their sum in the amount.
RefPtr<ZqObjDrop> makeDrop(int kind, int id, int amount) {
    RefPtr<ZqObjDrop> drop = makeRef<ZqObjDrop>();
    drop->kind = kind;
    drop->id = id;
    drop->amount = amount;
    return drop;
}

/// Shows the results of a battle that was never fought.
void showResults(Player& player, const std::function<void(BattleResult*)>& addGains) {
    // No battle has run here, so the sheet is added by hand before the scene is built.
    SpriteFrameCache::addSpriteFrames(kBattleSheet);
    Director::getInstance()->replaceScene(BattleResult::createScene([&](BattleResult* result) {
        result->setRoom(ZqObjRoom::makeWithQuest(ZqMaster::getInstance()->questTable->at(1)));
        // Starts level with the user's present rank, which means no rank-up unless addGains sets a
        // lower one. For that reason addGains has to run after this line. Both callers log in
        // first, as the user's data is read here.
        result->oldRank = ZqData::getInstance()->user->rank;
        addGains(result);
    }));
    player.waitFor<BattleResult>();
}

// Taps a fixed spot instead of a named button, then waits so that what the tap set off can play
// before the next check.
void tapOn(Player& player) {
    player.tapAt({5, 5});
    player.wait(1);
}

}  // namespace

TEST_F(Journey, ResultPages) {
    const auto account = server.makeAccount({.grant = {.rank = 4}});
    play([&](Player& player) {
        constexpr int kKnownSpecies = 1;
        constexpr int kNewSpecies = 8;
        constexpr int kUnknownKind = 99;
        player.logIn(account);
        showResults(player, [](BattleResult* result) {
            result->exp = 7;
            // Replaces the rank that showResults copied from the account. From 2 to the granted 4
            // is two ranks at once, so rank 3 is skipped over.
            result->oldRank = 2;
            // Gold comes twice to show that it is added up, and one drop is of a kind that does
            // not exist. Eight drops are set, but seven closed boxes are expected.
            result->setDrop({{makeDrop(DropKind::Gold, 0, 150), makeDrop(DropKind::Creature, kKnownSpecies, 1),
                              makeDrop(DropKind::Item, 1001, 2), makeDrop(DropKind::Skill, 101, 2),
                              makeDrop(DropKind::Item, 2007, 12), makeDrop(DropKind::Premium, 0, 3),
                              makeDrop(kUnknownKind, 0, 1), makeDrop(DropKind::Gold, 0, 400)}});
            // The new species comes twice, so that the second copy can show that its detail opens
            // just once.
            result->setMob({{ZqObjMob::createShadow(kKnownSpecies, 1), ZqObjMob::createShadow(kNewSpecies, 1),
                             ZqObjMob::createShadow(kNewSpecies, 1)}});
            RefVector<ZqObjMember> party;
            for (const char* name : {"アオ", "ベニ", "ミドリ"}) {
                // The guests are built from the same creature of the player and differ only in
                // their owner, whose name serves as the id too.
                party.push_back(ZqObjMember::create(ZqData::getInstance()->getSelectedUnitMob()));
                party.back()->ownerId = party.back()->ownerName = name;
            }
            result->setMember(party);
        });

        tapOn(player);
        player.waitFor("RANK UP!");
        player.wait(0.4);
        player.screenshot("01-rank-up");
        player.wait(2);
        EXPECT_FALSE(player.find<AlertView>()) << "rank 3 was passed, not reached";
        EXPECT_TRUE(player.sees("7"));
        // The count is checked before each tap, so every tap but the last is proved to open
        // exactly one box: 7, 6, 5 and so on down to 1.
        for (size_t closed = 7; closed > 0; --closed) {
            EXPECT_EQ(player.findAll(kClosedBox).size(), closed);
            tapOn(player);
        }
        player.screenshot("02-boxes-open");
        // The two gold drops together: 150 + 400.
        EXPECT_TRUE(player.sees("550"));
        // What the boxes held stands side by side at its full size, none over another, and no other reward draws
        // anything over or just beside a count, the item's or the skill's. (An item's picture is wider than its tile,
        // clear at its sides, so what is drawn is what counts.)
        std::vector<const engine::Node*> rewards;
        for (const engine::Node* child : player.find<ResultQuest>()->getChildren()) {
            if (child->getLocalZOrder() == kDropZ) rewards.push_back(child);
        }
        // An assertion, not an expectation, because the checks below mean little with the wrong
        // set of rewards. It leaves only this lambda.
        ASSERT_EQ(rewards.size(), 6U);
        // Sprites without a frame name draw nothing of their own and are passed over. The cast
        // holds because the query yields only sprites.
        const auto pictures = [&](const engine::Node& reward) {
            std::vector<const engine::Sprite*> drawn;
            for (const engine::Node* node : player.findAll(Query::of<engine::Sprite>().in(&reward))) {
                const auto* sprite = static_cast<const engine::Sprite*>(node);
                if (!sprite->getSpriteFrame().name.empty()) drawn.push_back(sprite);
            }
            return drawn;
        };
        // Whether any picture of a reward draws within an area.
        const auto drawnOver = [&](const engine::Node& reward, const engine::Rect& area) {
            return std::ranges::any_of(
                pictures(reward), [&](const engine::Sprite* picture) { return inkOf(*picture, area).size.width > 0; });
        };
        // What a reward shows of itself: its own picture, or the gem of a premium reward.
        const auto filled = [&](const engine::Node& reward) {
            // The cast gives null for a reward that is no sprite itself. Such a reward, or one
            // with no frame, needs at least one drawn picture below it, and the last of them is
            // taken.
            const auto* own = dynamic_cast<const engine::Sprite*>(&reward);
            return inkOf(own && !own->getSpriteFrame().name.empty() ? *own : *pictures(reward).back());
        };
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            EXPECT_FLOAT_EQ(rewards[i]->getScaleX(), 1) << "reward " << i;
            EXPECT_FLOAT_EQ(rewards[i]->getScaleY(), 1) << "reward " << i;
            // Goes through ordered pairs, so each two rewards are compared both ways: j over i,
            // and later i over j.
            for (std::size_t j = 0; j < rewards.size(); ++j) {
                if (j == i) continue;
                EXPECT_FALSE(drawnOver(*rewards[j], filled(*rewards[i]))) << "reward " << j << " is over reward " << i;
                for (const engine::Node* count : rewards[i]->getChildren()) {
                    if (!captionOf(*count).starts_with('x')) continue;
                    const engine::Rect ink = inkOf(static_cast<const Label&>(*count));
                    // The area is the count's ink widened by 1 on each side. Ink of 10 by 8 at
                    // (20, 30) is checked as 12 by 10 at (19, 29), which also catches a picture
                    // that merely touches the digits.
                    EXPECT_FALSE(drawnOver(
                        *rewards[j], {{ink.origin.x - 1, ink.origin.y - 1}, {ink.size.width + 2, ink.size.height + 2}}))
                        << "reward " << j << " draws over the count of reward " << i;
                }
            }
        }
        // Read in the order of the rewards: the item 1001, the skill, the item 2007 and the
        // premium reward. The gold and the creature add no count with an x.
        std::vector<std::string> counts;
        for (const engine::Node* reward : rewards) {
            for (const engine::Node* count : reward->getChildren()) {
                if (captionOf(*count).starts_with('x')) counts.push_back(captionOf(*count));
            }
        }
        EXPECT_EQ(counts, (std::vector<std::string>{"x2", "x2", "x12", "x3"}));

        // Each card is its creature's icon under its cover, found by its place in the row.
        tapOn(player);
        const ResultDrop* cards = player.waitFor<ResultDrop>();
        // Tag 132 is the cover of the third and last card, so the row is complete once it is
        // there.
        player.waitUntil("the cards", [&] { return cards->getChildByTag(132) != nullptr; });
        // The card at place i has its icon at tag 30 + i and its cover at tag 130 + i. The cover's
        // z of 15 puts it above the icon's 10.
        expectTags(*cards, {{30, 10, creatureIcon(kKnownSpecies)},
                            {31, 10, creatureIcon(kNewSpecies)},
                            {32, 10, creatureIcon(kNewSpecies)},
                            {130, 15, kRarityCover},
                            {131, 15, kRarityCover},
                            {132, 15, kRarityCover}});

        // Only the first sight of a species opens its detail.
        tapOn(player);
        EXPECT_EQ(engine::TextureCache::countLoadsForTests("100/100.png", true), 0)
            << "the turning cards' flash is loaded ahead";
        // This tap must not open a detail yet; the next one does, for the new species.
        EXPECT_FALSE(player.find<MobStatusLayer>());
        player.screenshot("03-cards");
        tapOn(player);
        player.waitFor<MobStatusLayer>();
        player.wait(1);
        player.screenshot("04-first-sight");
        player.tapAtUntil({5, 5}, "the detail to close", [&] { return !player.find<MobStatusLayer>(); });
        // Had the second copy of the new species counted as a first sight, its detail would open
        // on this tap.
        tapOn(player);
        EXPECT_FALSE(player.find<MobStatusLayer>());
        EXPECT_TRUE(ZqData::getInstance()->checkMobHistory(kNewSpecies));
        questSteps::passRewards(player);

        // A plain failure leaves the row usable; an answer uses it up.
        const auto request = [&](const char* name, int status) {
            // The refusal has to be in place before the tap, as the request goes out once the
            // question is answered with yes.
            server.refuse("/friend/send", status);
            player.tap(name);
            player.answer("にフレンド申請しますか？", "はい");
        };
        request("アオ", ApiStatus::Refused);
        player.wait(1);
        EXPECT_FALSE(player.find<AlertView>());
        // Uses the same row again, which works only if the plain failure before it left the row
        // alive.
        request("アオ", ApiStatus::FriendListFull);
        player.answer("フレンドが一杯");
        request("ベニ", ApiStatus::RequestAlreadyWaiting);
        player.answer("から既に");
        // This row has had its answer, so the tap must bring up neither a question nor a message.
        player.tap("ベニ");
        player.wait(0.5);
        EXPECT_FALSE(player.find<AlertView>());
        player.screenshot("05-guests");
        questSteps::leaveResults(player);
    });
}

TEST_F(Journey, TutorialQuestGates) {
    const auto account = server.makeAccount({.tutorialStep = TutorialNo::Quest});
    play([&](Player& player) {
        player.logIn(account);
        player.waitFor<TutorialLayer>();
        // The talk's length is not fixed here, so the taps go on until its layer is gone.
        player.tapAtUntil({5, 5}, "the talk's end", [&] { return !player.find<TutorialLayer>(); });
        player.tap("101.001.png");
        player.wait(0.6);
        player.shot("mode");
        // The tap falls through the disabled card, and only closes the choice.
        player.tap("マルチ");
        player.waitUntilGone("マルチ");
        questSteps::openGroups(player);
        player.tap("イベント");
        player.shot("groups");
        // The normal quests are still in view, so the tap on the events led nowhere.
        EXPECT_TRUE(player.sees("ノーマルクエスト"));

        // The guide speaks in place of the boxes, which stay closed.
        showResults(player, [](BattleResult* result) { result->setDrop({{makeDrop(DropKind::Gold, 0, 150)}}); });
        player.waitFor<TutorialLayer>();
        player.wait(2);
        player.shot("talk");
        // Watches the whole talk frame by frame, since a box that opened and went away again would
        // escape a single check at the end.
        player.beforeFrame = [&] { ASSERT_FALSE(player.sees("800.302.png")); };
        // The results were given no creatures, so the page says that none were gained.
        player.tapAtUntil({5, 5}, "the creatures", [&] { return player.sees("獲得したヴァルノトはありません。"); });
        // The watch ends with the talk and does not reach into the later pages.
        player.beforeFrame = {};
        questSteps::passRewards(player);
        player.shot("no-guest");
        // No members were set either, so there is no guest to send a request to.
        EXPECT_TRUE(player.sees(questSteps::kNoGuest));
    });
}
