/*
 * Keeps the enemy side of the field, with one view for each enemy that was alive when its wave
 * appeared. An enemy's action is resolved in setAttack, then replayed through the scene, which
 * calls back into actionAttack and actionAttackEnd. For a member's action, actionDamage shows the
 * single hits, and actionDamageEnd commits the HP and tells the scene how long to wait. A fallen
 * enemy stays in views_ until its death animation is over, so having a view does not mean being
 * alive.
 */
#include "Classes/battle/actor/BattleEnemyLayer.h"

#include <algorithm>

#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/coop/ZqSocket.h"
#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/records/ZqObjDrop.h"
#include "Classes/ui/icon/MobIcon.h"

namespace {

constexpr int kViewTag = 10;
constexpr int kFrontZ = 12;

// The seconds that the battle waits for the outcome of a member's action to show. Co-op play hurries a boss's end.
constexpr float kNoHitSeconds = 0.6f;
constexpr float kHitSeconds = 0.9f;
constexpr float kDropSeconds = 0.6f;

float deathSeconds(const ZqObjEnemy& enemy, bool coop) {
    float seconds = coop ? 0.6f : 0.3f;
    if (enemy.isBoss()) seconds += coop ? 2.4f : 3.4f;
    return enemy.dropKind > 0 ? seconds + kDropSeconds : seconds;
}

Place formation(int place, int count) {
    if (count == 1) return at::centre(0, -20);
    if (count == 3) {
        // The first enemy stands in the middle, the second to the left and the third to the right.
        const Place trio[] = {at::centre(375, -30, 0), at::centre(137.5f, 0, 0), at::centre(612.5f, 20, 0)};
        return trio[place];
    }
    // Splits the width into equal columns and uses their centres: two enemies stand at 0.25 and
    // 0.75 of it.
    return at::centre(0, -20, (static_cast<float>(place) + 0.5f) / static_cast<float>(count));
}

/// What an enemy leaves behind, and where it is counted.
struct Loot {
    const char* picture;
    bool creature;
    // The tally that goes up when this loot drops, held as a member pointer so that addDropItem
    // needs no cases of its own.
    int ZqObjBattle::*counter;
};

std::optional<Loot> lootOf(int dropKind) {
    switch (dropKind) {
        case DropKind::Creature: return Loot{"003.201.png", true, &ZqObjBattle::dropBox1};
        case DropKind::Creature + 1: return Loot{"003.202.png", true, &ZqObjBattle::dropBox2};
        case DropKind::LastCreature: return Loot{"003.203.png", true, &ZqObjBattle::dropBox3};
        case DropKind::Item:
        case DropKind::Gold: return Loot{"800.301.png", false, &ZqObjBattle::dropItems};
        default: return std::nullopt;
    }
}

}  // namespace

BattleEnemyLayer* BattleEnemyLayer::create() {
    return createNode<BattleEnemyLayer>();
}

bool BattleEnemyLayer::init() {
    setContentSize(designSize());
    return true;
}

// Returns null for an enemy without a view, whether it has fallen or was never shown, and for a
// null enemy.
EnemyView* BattleEnemyLayer::viewOf(const ZqObjEnemy* enemy) const {
    const auto found = std::ranges::find(views_, enemy, [](const EnemyView* view) { return view->getEnemy(); });
    return found == views_.end() ? nullptr : found->get();
}

void BattleEnemyLayer::setEnemy(ZqObjStageEnemy* wave, Callback shown) {
    wave_ = wave;
    for (int place = 0; place < std::ssize(wave->enemies); ++place) {
        // Fallen enemies are skipped but keep their place, so the others stand where they would in
        // the full wave and the HP lists still match by index.
        if (wave->enemies[place]->isAlive()) addEnemy(wave->enemies[place], place);
    }
    Zq::SetTimeOut(this, 0.5f, std::move(shown));
}

void BattleEnemyLayer::addEnemy(ZqObjEnemy* enemy, int place) {
    const int count = static_cast<int>(wave_->enemies.size());
    SpriteMenu* image = MobIcon::makeImageWithID(enemy->masterId, [this, enemy] { pickTarget(enemy); });
    // Earlier places are drawn in front of later ones.
    auto* view =
        addNode(this, createNode<EnemyView>(enemy, image), formation(place, count).z(kFrontZ - place).tag(kViewTag));
    if (count >= 3) view->setScale(0.9f);
    // The enemies appear one after another, the third 0.3 seconds after the first.
    view->appear(0.15f * static_cast<float>(place));
    views_.emplace_back(view);
    mother_->getField().setAutoTarget(*enemy);
}

void BattleEnemyLayer::pickTarget(ZqObjEnemy* enemy) {
    if (!enemy->isAlive() || mother_->getStep() != BattleStep::MemberAction) return;
    // A finger that came down while the panel was open can lift when the command has been given.
    if (mother_->getInputLayer()->getMode() != BattleInputLayer::Mode::Action) return;
    ZqObjMember* attacker = mother_->getAttacker();
    if (!mother_->commandsHere(attacker)) return;

    // The enemy buttons are locked for 0.4 seconds, so that one choice finishes showing before the
    // next tap counts.
    setTouchWait(true);
    // Choosing the same enemy again keeps the marks and only replays the confirmation.
    if (attacker->targetEnemy != enemy) {
        attacker->targetEnemy = enemy;
        for (EnemyView* view : views_) view->removeTarget();
    }
    ZqSound::playSE(Se::Select);
    viewOf(enemy)->targetMe();
    Zq::SetTimeOut(this, 0.4f, [this] { setTouchWait(false); });
}

void BattleEnemyLayer::setTouchWait(bool wait) {
    for (EnemyView* view : views_) {
        if (view->getEnemy()->isAlive()) view->getImageButton()->setEnable(!wait, !wait);
    }
}

void BattleEnemyLayer::setTurn(ZqObjEnemy* enemy, int turns) {
    enemy->turnsLeft = turns;
    // The counter is kept even when there is no view to show it.
    if (EnemyView* view = viewOf(enemy)) view->setTurn(turns);
}

void BattleEnemyLayer::removeFloating() {
    removeChildByTagAll(kFloatingTag);
}

void BattleEnemyLayer::setAttack(ZqObjEnemy* enemy) {
    const AttackResult result = mother_->getField().resolve(*enemy);
    // The result is worked out once and sent before the local replay, so both use the same
    // numbers.
    if (mother_->isCoop()) ZqSocket::getInstance()->attackEnemy(enemy, result);
    mother_->actionEnemy(enemy, result);
}

void BattleEnemyLayer::actionAttack(ZqObjEnemy* enemy, Callback onHit, Callback onEnd) {
    mother_->showSkillTerop(enemy->getMySkill());
    EnemyView* view = viewOf(enemy);
    if (view && enemy->chosenSkillId != ZqObjEnemy::kIdleSkillId)
        return view->lunge(std::move(onHit), std::move(onEnd));
    // With no view or an idle skill there is no blow: `onHit` is dropped and the battle goes on
    // after a tenth of a second.
    Zq::SetTimeOut(this, 0.1f, std::move(onEnd));
}

void BattleEnemyLayer::forEachLiving(const std::vector<int>& enemyHp,
                                     const std::function<void(EnemyView&, int)>& visit) {
    // HP values match the wave by place, and the shorter list sets the end. Each enemy is tested
    // just before its own visit, so one that was already down is skipped while one that falls in
    // the visit is still handled. Views are erased later by a timer, not during this loop.
    for (std::size_t place = 0; place < enemyHp.size() && place < wave_->enemies.size(); ++place) {
        EnemyView* view = viewOf(wave_->enemies[place]);
        if (view && view->getEnemy()->isAlive()) visit(*view, enemyHp[place]);
    }
}

bool BattleEnemyLayer::commitHp(EnemyView& view, int newHp) {
    // Done even when the HP is unchanged, because the action may have brought a buff without
    // damage.
    view.resetBuffs();
    const int lost = view.getEnemy()->commitHp(newHp);
    if (lost == 0) return false;
    view.actionHpBar(true);
    view.setDamageText(this, lost);
    return true;
}

void BattleEnemyLayer::actionAttackEnd(const ZqObjEnemy* enemy, const std::vector<int>& enemyHp) {
    const ZqMstSkillValue* row = enemy->getMoveRow();
    // A buff for one ally goes to the boss if the wave has one, and otherwise to the enemy that
    // acted.
    if (EnemyView* leader = viewOf(wave_->boss ? wave_->boss : enemy)) leader->addBuff(row, SkillTarget::OneAlly, 0);
    forEachLiving(enemyHp, [&](EnemyView& view, int newHp) {
        view.addBuff(row, SkillTarget::AllAllies, 0);
        // commitHp has to stand first in the condition: behind the row tests it would be skipped
        // for other moves and the HP would never be written.
        if (commitHp(view, newHp) && row && row->valueKind == SkillKind::Heal) view.addEffect(kEnemyHealed);
    });
}

void BattleEnemyLayer::actionDamage(const ZqObjEnemy* enemy, const Json& hit) {
    if (const int reaction = hit.getInt("a"); reaction > 0) {
        for (EnemyView* view : views_) {
            // With a target only that enemy reacts; with none, all the living do.
            if (enemy ? view->getEnemy() == enemy : view->getEnemy()->isAlive()) view->setDamageAction(reaction);
        }
    }
    if (const int sound = hit.getInt("s"); sound > 0) ZqSound::playSE(sound);
    if (const int screenEffect = hit.getInt("e"); screenEffect > 0) mother_->actionEffect(screenEffect);
}

float BattleEnemyLayer::actionDamageEnd(const ZqObjMember* member, const std::vector<int>& enemyHp) {
    const ZqMstSkill* skill = member->getCurrentMaster();
    // No skill means no effect: the HP list is left unread and only the short wait remains.
    if (!skill) return kNoHitSeconds;
    const int level = member->currentSkill->level;
    // Only a taunt in the main row points at the member who made it.
    const bool taunts = skill->mainValue && skill->mainValue->element == BuffKind::Taunt;
    const auto addBuffs = [&](EnemyView& view, int target) {
        // A taunt stores the seat of the member who made it in place of the level, while the
        // second row keeps the true level.
        view.addBuff(skill->mainValue, target, taunts ? member->seat : level);
        view.addBuff(skill->subValue, target, level);
    };
    // Buffs are added before commitHp for the same enemy, which redraws the icons and so shows
    // them straight away.
    if (EnemyView* target = viewOf(member->targetEnemy)) addBuffs(*target, SkillTarget::OneOpponent);

    float seconds = kNoHitSeconds;
    forEachLiving(enemyHp, [&](EnemyView& view, int newHp) {
        addBuffs(view, SkillTarget::AllOpponents);
        // The slowest outcome sets the wait. If one enemy is hit (0.9) and another, no boss and
        // without a drop, dies in solo play (0.9 + 0.3), the result is 1.2.
        seconds = std::max(seconds, setDamage(view, newHp));
    });
    return seconds;
}

float BattleEnemyLayer::setDamage(EnemyView& view, int newHp) {
    // Returning 0 leaves the caller's minimum wait as it is.
    if (!commitHp(view, newHp)) return 0;
    view.flinch();
    if (view.getEnemy()->isAlive()) return kHitSeconds;
    Zq::SetTimeOut(&view, kHitSeconds, [this, fallen = &view] {
        fallen->setDieAction([this, fallen] {
            // The drop is placed by the view's position, so it comes before the erase that gives
            // up this layer's hold on the view.
            addDropItem(*fallen);
            std::erase(views_, fallen);
        });
    });
    return kHitSeconds + deathSeconds(*view.getEnemy(), mother_->isCoop());
}

void BattleEnemyLayer::addDropItem(const EnemyView& view) {
    const std::optional<Loot> loot = lootOf(view.getEnemy()->dropKind);
    if (!loot) return;
    // The tally rises at once, but the header shows it only when the drop's animation has ended.
    mother_->getBattleData()->*loot->counter += 1;

    const float scale = loot->creature ? 0.6f : 1;
    // The drop is a child of the layer, not of the view, so it outlasts the fallen enemy's figure.
    Sprite* drop = addChild(Sprite::create(loot->picture), 100);
    if (loot->creature) drop->setAnchorPoint({0.5f, scale * 0.1f});
    drop->setPosition(view.getPosition() + Vec2{0, 150});
    prepareDropIn(drop, scale);
    const Action leave =
        act::spawn(act::moveBy(0.3, {0, 80}), act::fadeOut(0.3),
                   act::seq(act::scaleTo(0.1, scale * 1.2f, scale * 0.9f), act::scaleTo(0.2, scale * 0.3f, scale * 2)),
                   [] { ZqSound::playSE(Se::EnemyDown); });
    drop->runAction(act::seq(
        dropIn(scale, Se::CreatureDrop), act::wait(0.3), leave, [this] { mother_->refreshHeader(); },
        act::removeSelf()));
}
