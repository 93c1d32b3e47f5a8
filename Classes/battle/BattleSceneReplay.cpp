/*
 * Replays on screen what an action has already decided, and plays the passage from one wave to the
 * next. The HP lists in an AttackResult are final; the layers animate first, and their callbacks
 * then commit the numbers and name the next step. Screen effects are asked for by the hits of an
 * animation. A new wave is reached through a boss warning or a walk, and both end in WaveEntry.
 */
#include <algorithm>

#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/actor/BattleEnemyLayer.h"
#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/battle/stage/BattleEffects.h"
#include "Classes/battle/stage/BattleStageup.h"
#include "Classes/battle/stage/Captions.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"

namespace {

/// The screen effects that an attack animation can ask for.
namespace ScreenEffect {
enum : int { ShakeSideways = 1, ShakeUpright = 2, WhiteFlash = 3, LongWhiteFlash = 4, DarkFlash = 5 };
}  // namespace ScreenEffect

constexpr int kGreatBoss = 2;

// One leg of a flash: the time it takes and the opacity, from 0 to 255, that it ends on.
struct Pulse {
    float seconds;
    int opacity;
};

// The layer starts at the alpha of `color`, runs through the pulses in order and removes itself.
// The callers start at alpha 0 and end on opacity 0, so nothing pops in or out. The short white
// flash lasts 4 x 0.08 = 0.32 seconds, the long one 0.8.
void flash(Node* scene, Rgba color, std::initializer_list<Pulse> pulses) {
    std::vector<Action> steps;
    for (const Pulse& pulse : pulses) steps.push_back(act::fadeTo(pulse.seconds, pulse.opacity));
    steps.push_back(act::removeSelf());
    scene->addChild(LayerColor::create(color), BattleZ::Flash)->runAction(act::seq(steps));
}

/// One pace into the background.
Action stride(float seconds, float scale) {
    // The move is relative and the scale absolute, so three strides end 30 points lower at the
    // last scale given, not at a product of all three.
    return act::spawn(act::jumpBy(seconds, {0, -10}, 5, 1), act::scaleTo(seconds, scale));
}

}  // namespace

// Copies a received choice onto the attacker: skill index, enemy by number, member by id. Without
// a command the choices already made stand.
void BattleScene::setAttackEvent(ZqObjMember* attacker, const Json* command) const {
    if (!command) return;
    attacker->setMySkillIndex(command->getInt("k"));
    attacker->targetEnemy = getEnemyWithNo(command->getInt("te"));
    attacker->targetMember = getMemberWithID(command->getString("tm"));
}

void BattleScene::actionAttack(ZqObjMember* attacker, const AttackResult& result) {
    // The sizes must match because none_of is also true for an empty or short list. For a wave of
    // three, {0, 0, 0} clears it and {0, 0} proves nothing.
    const bool clearsWave = result.enemyHp.size() == getStage()->enemies.size() &&
                            std::ranges::none_of(result.enemyHp, [](int hp) { return hp > 0; });
    // An attacker without a current skill cannot win here, since actionDamageEnd commits no enemy
    // HP for one. The win is noted before the animation starts, ahead of finishAction, which notes
    // it again.
    if (clearsWave && getStage() == enemy.back() && attacker->getCurrentMaster()) won_ = true;

    const auto onHit = [this](ZqObjEnemy* target, const Json& hit) { enemyLayer->actionDamage(target, hit); };
    mobLayer->actionAttack(attacker, onHit, [this, result](ZqObjMember* actor) {
        if (ended_) return;
        mobLayer->actionAttackEnd(actor, result.memberHp);
        // actionDamageEnd commits the enemies' HP and returns how long the outcome takes to show,
        // so finishAction counts the living only after both.
        runStepAfter(enemyLayer->actionDamageEnd(actor, result.enemyHp), BattleStep::AfterAction);
    });
}

void BattleScene::actionEnemy(ZqObjEnemy* attacker, const AttackResult& result) {
    // HP on both sides is committed at the moment of the blow. An enemy that idles or has no view
    // never gets this call, only the closing one below.
    const auto onHit = [this, attacker, result] {
        if (ended_) return;
        mobLayer->actionDamage(attacker, result.memberHp);
        enemyLayer->actionAttackEnd(attacker, result.enemyHp);
    };
    enemyLayer->actionAttack(attacker, onHit, [this, attacker] {
        // Winding the counter back up makes moveNextEnemy pass over this enemy on its next search;
        // left at zero, it would be picked again.
        enemyLayer->setTurn(attacker, attacker->turnInterval);
        if (isCoop()) return runStep(BattleStep::GameOverCheck);
        runStepAfter(0.1f, BattleStep::GameOverCheck);
    });
}

void BattleScene::actionEffect(int kind) {
    Node* background = getChildByTag(BattleTag::Background);
    // Without a background no effect plays, not even a flash, which does not need one.
    if (!background) return;
    const Rgba white{255, 255, 255, 0};
    switch (kind) {
        case ScreenEffect::ShakeSideways: background->runAction(shake({5, 0})); break;
        case ScreenEffect::ShakeUpright: background->runAction(shake({0, -5})); break;
        case ScreenEffect::WhiteFlash: flash(this, white, {{0.08f, 200}, {0.08f, 80}, {0.08f, 200}, {0.08f, 0}}); break;
        case ScreenEffect::LongWhiteFlash:
            flash(this, white, {{0.08f, 200}, {0.08f, 80}, {0.08f, 200}, {0.08f, 80}, {0.13f, 250}, {0.35f, 0}});
            break;
        case ScreenEffect::DarkFlash:
            flash(this, {0, 0, 0, 0}, {{0.08f, 180}, {0.08f, 80}, {0.14f, 220}, {0.3f, 0}});
            break;
        default: break;
    }
}

void BattleScene::showSkillTerop(const ZqMstSkill* skill) {
    if (skill && skill->id != 0) showSkillCaption(this, skill->name);
}

void BattleScene::changeStage() {
    if (getStage()->boss) return warnOfBoss();
    walkOn();
}

void BattleScene::warnOfBoss() {
    AnimationPlayer* warning = playBanner(this, kBossWarning);
    warning->removeAtEnd();
    warning->setEndCallback([this] {
        if (ended_) return;
        ZqSound::fadeInBGM(getStageMusic(), 1);
        // The step becomes WaveEntry at once and only its work waits. _checkTutorial reads that
        // step to choose the boss talk, so it has to come after this call.
        runStepAfter(0.2f, BattleStep::WaveEntry);
        _checkTutorial();
    });
    ZqSound::fadeOutBGM(0.5f);
    ZqSound::playSE(Se::BossWarning);
}

void BattleScene::walkOn() {
    if (isCoop()) inputLayer->offerEmotes();
    BattleStageup* banner = BattleStageup::create();
    banner->stageIndex = battleData->stageIndex;
    addChild(banner, BattleZ::Banner, BattleTag::Banner);

    // Reached 2.9 seconds after the walk begins, the sum of all waits and strides.
    const auto arrive = [this] {
        if (isCoop()) inputLayer->setModeClear();
        runStep(BattleStep::WaveEntry);
    };
    // A second copy of the background walks in front of the first and fades out during the last
    // stride. It carries no tag, so actionEffect never picks it.
    addBackground(BattleZ::WalkingBackground)
        ->runAction(act::seq(act::wait(0.2), stride(0.3f, 1.04f), act::wait(0.2), stride(0.35f, 1.08f), act::wait(0.2),
                             act::spawn(stride(1.1f, 1.12f), act::easeIn(act::fadeOut(1.1))), act::wait(0.55), arrive,
                             act::removeSelf()));
    ZqSound::playSE(Se::StageAdvance);
}

int BattleScene::getStageMusic() const {
    const ZqObjEnemy* boss = getStage()->boss;
    if (!boss) return Bgm::Battle;
    return boss->bossFlag == kGreatBoss ? Bgm::GreatBoss : Bgm::Boss;
}

void BattleScene::_checkTutorial() {
    if (isCoop() || tutorialNo != TutorialNo::Quest) return;
    const auto talk = [this](TutorialLayer::kTalk script) { addChild(TutorialLayer::create(script), z::Tutorial); };
    // warnOfBoss calls in the WaveEntry step and startTurn in TurnStart, which is how the boss
    // talk is told from the talks by turn.
    if (step == BattleStep::WaveEntry) return talk(TutorialLayer::Battle5);
    // The first turn is still counted as 0 here and the second as 2; it is 1 only after a continue.
    switch (battleData->turn) {
        case 0: return talk(TutorialLayer::Battle1);
        case 1: return talk(TutorialLayer::Battle2);
        case 2: return talk(TutorialLayer::Battle3);
        case 4: return talk(TutorialLayer::Battle4);
        default: return;
    }
}
