/*
 * Carries out a hub player's errands by touches, and reads the client's own data to decide what to
 * tap and to check what came of it. A typical growth step opens a menu entry, picks a creature by
 * its unique id, confirms an alert, and compares a value noted beforehand with the same object
 * afterwards. The creatures passed in must therefore be the live objects of the game's data, not
 * copies. Quests earn what the other steps spend, and a quest first makes up any missing stamina.
 */
#include "tests/journeys/Career.h"

#include <gtest/gtest.h>

#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/growth/evolution/ActionEvoLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/ui/AlertView.h"
#include "common/Growth.h"
#include "tests/support/Fighter.h"
#include "tests/support/GrowthSteps.h"
#include "tests/support/LongFrame.h"
#include "tests/support/QuestSteps.h"
#include "tests/support/SkillSteps.h"

using growthSteps::pickCreature;

namespace {

/// Nobody watches a battle in auto mode, so it is played in long frames.
constexpr double kBattleFrame = 0.25;
// Counted in frames: at 0.25 seconds each, the loop in playQuest gives a battle at most 10,000 ×
// 0.25 = 2,500 seconds of game time, so it cannot run for ever.
constexpr int kLongestBattle = 10'000;

ZqData& data() {
    return *ZqData::getInstance();
}

void openGrowth(Player& player, const std::string& entry) {
    growthSteps::openEntry(player, entry);
    questSteps::closeHelp(player);
}

/// Taps a cut-scene along, and closes the alert that ends it.
void watchUntilAlert(Player& player, const std::string& text) {
    // The text must stand inside an alert: the same words elsewhere on the screen do not stop the
    // tapping.
    player.tapAtUntil({5, 700}, text, [&] { return player.sees(Query(text).in(Query::of<AlertView>())); });
    player.answer(text);
}

}  // namespace

// Walks the box in its order and adds no more than one fusion can take. The pointers are the box's
// own entries, so ask again after a step that fields, locks or uses up creatures.
std::vector<ZqObjMob*> Career::spares(const std::function<bool(const ZqObjMob&)>& matches) {
    std::vector<ZqObjMob*> found;
    for (ZqObjMob* mob : *data().mobs) {
        const bool isFree = !mob->isLocked() && mob->getUnit() < 0;
        if (isFree && matches(*mob) && std::ssize(found) < common::kMaxFusionMaterials) found.push_back(mob);
    }
    return found;
}

void Career::openHome(const std::string& button) {
    player_.openMenu(Player::Menu::Home);
    player_.tap(button);
    player_.settle();
}

void Career::start(const std::string& question) {
    player_.tap("スタート");
    player_.answer(question, "はい");
}

void Career::collectPresents() {
    openHome("101.011.png");
    // The loop walks a copy of the list, so it does not depend on the original staying as it is
    // while notices are opened.
    for (const ZqObjInfo* notice : RefVector<ZqObjInfo>(*data().infos)) {
        if (notice->opened || !notice->reward) continue;
        player_.tap(notice->title);
        growthSteps::closeHelp(player_);
        player_.answer("ゲットしました！");
    }
}

void Career::claimMissions() {
    constexpr int kFirstDailyGroup = 200;
    openHome("101.012.png");
    for (const bool daily : {true, false}) {
        player_.tap(daily ? "デイリー" : "スペシャル");
        // Groups from 200 up belong to the daily tab: a cleared mission of group 200 is due there,
        // and one of group 199 on the special tab.
        const auto isDue = [daily](const ZqObjMission* mission) {
            return mission->isCleared() && (mission->groupId >= kFirstDailyGroup) == daily;
        };
        // Looks afresh after each reward, as claiming one changes the list. The loop ends once no
        // cleared mission is left for this tab.
        while (std::ranges::any_of(*data().missions, isDue)) {
            player_.tap((*std::ranges::find_if(*data().missions, isDue))->text);
            player_.answer("ゲットしました！");
        }
    }
}

void Career::restFor(int stamina) {
    // Frames move the device's clock alone, so the game may show a few points that the server has yet to give.
    constexpr int kMargin = 4;
    // For a quest of 10 stamina with 6 in hand, 10 + 4 - 6 = 8 points are waited for. With 14 or
    // more, no time is skipped.
    const int missing = stamina + kMargin - data().user->stamina;
    if (missing > 0) player_.skipTime(missing * common::kSecondsPerStamina);
}

bool Career::playQuest(int questId, const std::string& guest) {
    const RefPtr<ZqMstQuest> quest = ZqMaster::getInstance()->questTable->at(questId);
    // Counted before the battle, so that defeats use up the caller's limit on quests too.
    ++questsPlayed_;
    restFor(quest->stamina);
    player_.openMenu(Player::Menu::Home);
    questSteps::openGroups(player_);
    // The tab is tapped only when the list that shows is of the other kind.
    if (quest->isEvent() != player_.sees("イベントクエスト")) player_.tap(quest->isEvent() ? "イベント" : "ノーマル");
    player_.settle();
    const ZqMaster* master = ZqMaster::getInstance();
    const auto groups = quest->isEvent() ? master->getQuestGroupEvent() : master->getQuestGroupCleared(questId);
    questSteps::pickQuest(player_, findRecord(groups, &ZqMstQuestGroup::id, quest->groupId)->name, quest->name);
    questSteps::closeHelp(player_);
    // The named friend may not be on offer, and the quest then goes ahead without a guest.
    questSteps::pickGuest(player_, player_.sees(guest) ? guest : questSteps::kNoGuest);
    questSteps::start(player_);

    Fighter fighter(player_);
    fighter.awaitTurn();
    if (!fighter.battle()->isAutoMode()) fighter.switchAutoOn();
    // The battle is looked up anew each time, because its scene goes away when the quest ends. One
    // that has gone without reaching GameOver is taken as won.
    const auto isLost = [&] { return fighter.battle() && fighter.battle()->getStep() == BattleStep::GameOver; };
    for (int frames = 0; frames < kLongestBattle && fighter.battle() && !isLost(); ++frames) playFrameOf(kBattleFrame);
    if (isLost()) {
        player_.answer("クエスト失敗しました");
        player_.answer("再度挑戦しますか？", "いいえ");
        // Declining the retry leads back to the hub, where the next step has to start.
        player_.waitUntil("the hub", [this] { return player_.hub() != nullptr; });
        return false;
    }
    questSteps::leaveResults(player_);
    return true;
}

void Career::field(int place, const ZqObjMob& creature) {
    openGrowth(player_, "ユニット編成");
    // The unit's places lie 220 apart: place 0 is tapped at x = 155, place 1 at 375 and place 2 at
    // 595.
    player_.tapAt({155 + 220 * place, 290});
    pickCreature(player_, creature.uniqId);
    EXPECT_EQ(creature.getUnitNo(data().selectedUnit), place);
}

// Takes as many eggs as spares returns, one fusion's worth at most. With no egg, or at the present
// level cap, it returns without opening a screen, so it can be called freely between quests.
void Career::feed(const ZqObjMob& creature) {
    std::vector<int> eggs;
    for (const ZqObjMob* egg : spares([](const ZqObjMob& mob) { return mob.master->kind == MobKind::Experience; })) {
        eggs.push_back(egg->uniqId);
    }
    if (eggs.empty() || creature.level >= creature.getMaxLevel()) return;
    const int before = creature.getSavingExp();
    openGrowth(player_, "ヴァルノト強化");
    pickCreature(player_, creature.uniqId);
    growthSteps::chooseMaterials(player_, eggs);
    growthSteps::fuse(player_);
    EXPECT_GT(creature.getSavingExp(), before);
}

// The level is measured against the cap at the creature's highest limit, not the present one. The
// materials are those of its first listed evolution, which must exist, and the sizes match only
// when a creature was found for each of them.
bool Career::canEvolve(const ZqObjMob& creature) const {
    const std::vector<ZqInt> materials =
        ZqMaster::getInstance()->getMobEvoWithMID(creature.masterId)->front()->materialIds;
    return creature.level >= ZqObjMob::getMaxLevel(creature.getMaxLimit()) &&
           data().getMobEvo(&creature, materials).size() == materials.size();
}

void Career::evolve(const ZqObjMob& creature) {
    // Noted by value, because the evolution changes the species of this very object.
    const int species = creature.masterId;
    openGrowth(player_, "ヴァルノト進化");
    pickCreature(player_, creature.uniqId);
    player_.tap(Query("101.120.png").nth(0));
    start("進化後はLv.");
    player_.waitFor<ActionEvoLayer>();
    player_.tapAtUntil({5, 700}, "the evolved creature", [this] { return player_.find<MobStatusLayer>() != nullptr; });
    player_.tapAtUntil({5, 700}, "the detail screen to close", [this] { return !player_.find<MobStatusLayer>(); });
    EXPECT_NE(creature.masterId, species);
}

void Career::breakLimit(const ZqObjMob& creature) {
    const int cap = creature.getMaxLevel();
    openGrowth(player_, "レベル上限解放");
    pickCreature(player_, creature.uniqId);
    start("本当によろしいですか？");
    watchUntilAlert(player_, "レベル上限を解放しました！");
    EXPECT_GT(creature.getMaxLevel(), cap);
}

void Career::overClock(const ZqObjMob& creature, const ZqObjMob& material) {
    const int hp = creature.hp;
    openGrowth(player_, "オーバークロック");
    // The order of the two picks matters: first the creature that is to grow, then the one given
    // up for it.
    pickCreature(player_, creature.uniqId);
    pickCreature(player_, material.uniqId);
    start("本当によろしいですか？");
    watchUntilAlert(player_, "オーバークロック >> 1");
    EXPECT_GT(creature.hp, hp);
}

void Career::lock(const ZqObjMob& creature) {
    openGrowth(player_, "ヴァルノトリスト");
    pickCreature(player_, creature.uniqId);
    player_.tap("101.109.png");
    player_.settle();
    // The question is answered only if it comes up, as locking may go through without one.
    if (player_.find<AlertView>()) player_.answer("ロック");
    player_.tapAtUntil({5, 700}, "the detail screen to close", [this] { return !player_.find<MobStatusLayer>(); });
    EXPECT_TRUE(creature.isLocked());
}

void Career::sell(const std::vector<ZqObjMob*>& creatures) {
    openGrowth(player_, "ヴァルノト売却");
    for (const ZqObjMob* creature : creatures) pickCreature(player_, creature->uniqId);
    player_.tap("売却");
    player_.answer("売却価格", "はい");
    player_.answer("入手しました。");
}

void Career::makeSkill(int baseItem, int optionItem) {
    skillSteps::openEntry(player_, "スキル作成");
    questSteps::closeHelp(player_);
    skillSteps::chooseBase(player_, baseItem);
    skillSteps::tapItem(player_, optionItem);
    skillSteps::startMaking(player_);
    watchUntilAlert(player_, "が完成しました！");
}

void Career::teach(const ZqObjMob& creature, int skillId) {
    // Slots count from 0, so the number of skills is also the index of the first free slot. The
    // creature must already know a skill, since slot 0 is emptied below.
    const int slot = std::ssize(creature.skills);
    skillSteps::openEntry(player_, "スキルセット");
    questSteps::closeHelp(player_);
    pickCreature(player_, creature.uniqId);
    skillSteps::tapSlot(player_, slot);
    skillSteps::tapSkill(player_, skillId);
    start("をセットしますか？");
    player_.answer("をセットしました！");

    skillSteps::tapSlot(player_, slot);
    player_.tap("強 化");
    player_.answer("強化しますか？", "はい");
    player_.answer("レベルアップしました！");

    // With one skill at the start, the new one goes into slot 1. Forgetting slot 0 moves it down,
    // which leaves one skill again, and that must be the new one.
    skillSteps::tapSlot(player_, 0);
    player_.tap("忘れる");
    player_.answer("を削除しますか？", "はい");
    player_.answer("スキルを削除しました。");
    // An assertion rather than an expectation, so that a wrong count ends the step before the last
    // skill is read.
    ASSERT_EQ(std::ssize(creature.skills), slot);
    EXPECT_EQ(creature.skills.back()->skillId, skillId);
}
