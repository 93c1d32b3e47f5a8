/*
 * Drives the battle as a chain of steps. onStep maps the current step to a method, which does its
 * work and names the next step, either at once with runStep or later with runStepAfter. Solo play
 * runs straight through, while co-op stops at two barriers where guests report and the host
 * decides when to go on. Command resends, barrier waits and the wait for an absent player share
 * one timeout, so arming one replaces another. Once the battle has ended, the step no longer
 * changes.
 */
#include <algorithm>

#include "Classes/battle/BattleData.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/actor/BattleEnemyLayer.h"
#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/coop/ZqSocket.h"
#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/battle/stage/Captions.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/icon/MobIcon.h"
#include "platform/render/TextureCache.h"

namespace {

// In seconds. The host waits for a command a little longer than the guest's own turn timer runs.
constexpr float kAbsentAttackerWait = 8.5f;
// The longest that the host waits at a barrier before it goes on without the missing guests.
constexpr float kBarrierWait = 6;
constexpr float kTurnEndResend = 0.7f;
constexpr float kEnemyPhaseResend = 0.5f;
constexpr float kCommandResend = 0.5f;

}  // namespace

void BattleScene::setStep(BattleStep next) {
    if (!ended_) step = next;
}

void BattleScene::runStep(BattleStep next) {
    setStep(next);
    onStep();
}

// The step changes at once and only the work is delayed. The timer runs whatever step is current
// when it fires, so a change in between redirects it.
void BattleScene::runStepAfter(float seconds, BattleStep next) {
    setStep(next);
    Zq::SetTimeOut(this, seconds, [this] { onStep(); });
}

void BattleScene::stopTimeout() {
    // The field is emptied as the old timer stops, so no stale handle is left behind.
    std::exchange(timeoutAction, {}).stop();
}

// The timeout belongs to the step in which it was armed and does nothing if another one is current
// when it fires. Callers therefore set their step first and need not cancel the timeout when the
// battle moves on.
void BattleScene::armTimeout(float seconds, std::function<void()> expire) {
    stopTimeout();
    timeoutAction = Zq::SetTimeOut(this, seconds, [this, armedIn = step, expire = std::move(expire)] {
        if (step == armedIn) expire();
    });
}

void BattleScene::saveProgress() {
    if (!ended_) BattleData::save(this);
}

void BattleScene::onStep() {
    if (ended_) return;
    switch (step) {
        case BattleStep::Start: return startBattle();
        case BattleStep::Music: return startMusic();
        case BattleStep::StageChange: return changeStage();
        case BattleStep::WaveEntry: return enterWave();
        case BattleStep::TurnStart: return startTurn();
        case BattleStep::MemberAction: return mobLayer->setAttack();
        case BattleStep::AfterAction: return finishAction();
        case BattleStep::GameOverCheck: return checkParty();
        case BattleStep::EnemyTurn: return moveNextEnemy();
        case BattleStep::TurnPassing: return passTurn();
        case BattleStep::TurnEndBarrier: return meetAtTurnEnd();
        case BattleStep::EnemyPhaseBarrier: return meetBeforeEnemy();
        case BattleStep::Result: return startResult();
        case BattleStep::GameOver: return startGameOver();
        // These steps have no work of their own; a button, a message or a timeout has to move the
        // battle on.
        case BattleStep::Idle:
        case BattleStep::Lobby:
        case BattleStep::WaitForCommand:
        case BattleStep::CommunicationError: return;
    }
}

void BattleScene::startBattle() {
    inputLayer->setModeClear();
    mobLayer->setUpMember();
    // A battle that resumes has a turn of at least 1 and is not saved again here; startTurn saves
    // from turn 1 on.
    if (battleData->turn == 0) saveProgress();
    runStepAfter(0.1f, BattleStep::Music);
}

void BattleScene::startMusic() {
    ZqNativeClass::setLogEventValue("quest_start", room->questId);
    ZqSound::playBGM(Bgm::Battle);
    runStepAfter(0.5f, BattleStep::StageChange);
}

void BattleScene::enterWave() {
    // The next wave's figures load while this one is fought.
    if (const auto next = static_cast<std::size_t>(battleData->stageIndex) + 1; next < enemy.size()) {
        std::vector<std::string> figures;
        for (const ZqObjEnemy* foe : enemy[next]->enemies) figures.push_back(MobIcon::imagePicture(foe->masterId));
        TextureCache::prepare(std::move(figures));
    }
    if (isCoop()) inputLayer->setModeClear();
    enemyLayer->setEnemy(getStage(), [this] {
        if (isCoop()) return runStep(BattleStep::TurnEndBarrier);
        runStepAfter(0.1f, BattleStep::TurnStart);
    });
}

void BattleScene::startTurn() {
    ZqObjMember* attacker = getAttacker();
    if (battleData->turn >= 1) saveProgress();
    // The first talk is keyed to turn 0, so it has to be chosen before turnCheck raises the count
    // to 1.
    _checkTutorial();
    mobLayer->viewOf(attacker)->startAttacker();
    turnCheck();

    if (commandsHere(attacker)) {
        inputLayer->setModeAction();
        inputLayer->setWait(false);
        setStep(BattleStep::MemberAction);
        return;
    }
    setStep(BattleStep::WaitForCommand);
    inputLayer->offerEmotes();
    // Armed after the step has become WaitForCommand; armed earlier, it would remember TurnStart
    // and never act. A command that arrives in time changes the step and so disarms it.
    if (host) armTimeout(kAbsentAttackerWait, [this] { playAbsentAttacker(getAttacker()); });
}

// Plays the turn for a player who sent no command: the normal skill, at an automatic enemy target
// and with no party member as target.
void BattleScene::playAbsentAttacker(ZqObjMember* attacker) {
    setStep(BattleStep::MemberAction);
    inputLayer->getAutoTarget(attacker);
    attacker->targetMember = nullptr;
    inputLayer->setNowAttacker(attacker);
    inputLayer->actionAttack(attacker->normalSkill);
}

void BattleScene::attackRequest(ZqObjMember* attacker) {
    if (ended_) return;
    // The RefPtr keeps the attacker alive until the delayed resend. The request is repeated once,
    // after half a second, if the step has not changed by then.
    const auto send = [sender = RefPtr(attacker)] { ZqSocket::getInstance()->attackRequest(sender); };
    send();
    armTimeout(kCommandResend, send);
}

void BattleScene::finishAction() {
    inputLayer->setModeClear();
    for (ZqObjEnemy* foe : getStage()->enemies) {
        // Counters stop at zero, which means due. An enemy at 2 drops to 1 and is passed over,
        // then drops to 0 after the next action and attacks.
        if (foe->isAlive() && foe->turnsLeft > 0) enemyLayer->setTurn(foe, foe->turnsLeft - 1);
    }
    if (getStage()->countLiving() > 0) return runStepAfter(0.05f, BattleStep::GameOverCheck);

    // Raised before the test, so with three waves the index goes from 2 to 3 and the battle is
    // won. Otherwise turnNext already resets the enemies of the new wave.
    battleData->stageIndex += 1;
    if (battleData->stageIndex >= std::ssize(enemy)) {
        won_ = true;
        return runStepAfter(0.5f, BattleStep::Result);
    }
    turnNext();
    runStepAfter(0.1f, BattleStep::StageChange);
}

void BattleScene::checkParty() {
    if (checkGameOver()) return runStepAfter(0.5f, BattleStep::GameOver);
    if (isCoop()) return runStep(BattleStep::EnemyPhaseBarrier);
    runStepAfter(0.01f, BattleStep::EnemyTurn);
}

// Starts at most one attack per call. Its replay ends in GameOverCheck, which leads back here
// until nobody is due: with counters 0, 1, 0 the first enemy acts, then the third, then the turn
// passes. Without authority this does nothing and the attack has to come from elsewhere.
void BattleScene::moveNextEnemy() {
    if (!isAuthority()) return;
    for (ZqObjEnemy* foe : getStage()->enemies) {
        if (!foe->isAlive() || foe->turnsLeft > 0) continue;
        setStep(BattleStep::GameOverCheck);
        return enemyLayer->setAttack(foe);
    }
    if (!isCoop()) return runStepAfter(0.05f, BattleStep::TurnPassing);
    ZqSocket::getInstance()->attackNextTurn();
    runStep(BattleStep::TurnPassing);
}

void BattleScene::passTurn() {
    if (!turnNext()) return runStepAfter(0.3f, BattleStep::GameOver);
    if (isCoop()) return runStep(BattleStep::TurnEndBarrier);
    runStepAfter(0.05f, BattleStep::TurnStart);
}

void BattleScene::meetAtTurnEnd() {
    mobLayer->removeFloating();
    enemyLayer->removeFloating();
    // The host does not change its own step here; it pushes the next turn through the socket.
    if (host) return awaitGuests([] { ZqSocket::getInstance()->pushNextTurn(); });
    ZqSocket::getInstance()->requestTurnEnd();
    // Running the same step again repeats the report every 0.7 seconds for as long as the guest
    // stays at this barrier.
    armTimeout(kTurnEndResend, [this] { onStep(); });
}

void BattleScene::meetBeforeEnemy() {
    if (host) return awaitGuests([this] { runStep(BattleStep::EnemyTurn); });
    ZqSocket::getInstance()->attackTurnEnd();
    armTimeout(kEnemyPhaseResend, [this] { onStep(); });
}

// When the last report arrives in time, it is the socket that goes on.
void BattleScene::awaitGuests(const std::function<void()>& goOn) {
    ZqSocket* socket = ZqSocket::getInstance();
    socket->resetTimeout();
    // The host takes itself off the list before the check, so it waits for the others only and
    // goes on at once if nobody is left.
    socket->eraseTimeout(getMe());
    if (socket->checkTimeout()) return goOn();
    // `goOn` is captured by value because the reference would not outlive this call.
    armTimeout(kBarrierWait, [socket, goOn] {
        socket->disableTimeout();
        goOn();
    });
}

void BattleScene::turnCheck() {
    if (battleData->turn == 0) battleData->turn = 1;
    // As for the caption, a limit below one is none.
    if (room->turnLimit <= 0 || battleData->turn <= room->turnLimit) return;
    showPenaltyCaption(this);
    // The penalty grows with the turns past the limit: with a limit of 20, turn 23 passes 3.
    for (ZqObjMember* fighter : member) fighter->turnOutPenalty(battleData->turn - room->turnLimit);
}

bool BattleScene::turnNext() {
    // The loop below ends only if somebody is alive, so this check has to come first.
    if (checkGameOver()) return false;
    do {
        // Wraps round the party and skips the fallen: of four members, index 3 leads to 0, or to 1
        // if the first is down. A sole survivor gets the turn again.
        battleData->attackerIndex = (battleData->attackerIndex + 1) % static_cast<int>(member.size());
    } while (!getAttacker()->isAlive());

    for (ZqObjMember* fighter : member) {
        fighter->resetStatus();
        mobLayer->viewOf(fighter)->resetBuffs();
    }
    for (ZqObjEnemy* foe : getStage()->enemies) foe->resetStatus();
    battleData->turn += 1;
    refreshTurnCounter();
    return true;
}

bool BattleScene::checkGameOver() const {
    return std::ranges::none_of(member, [](const ZqObjMember* fighter) { return fighter->isAlive(); });
}
