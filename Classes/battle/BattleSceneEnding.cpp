/*
 * Brings a battle to its end by victory, defeat, surrender or a lost link, and leads on to the
 * results or the hub. A victory plays its banner, asks the server for the gains and repeats the
 * request until it succeeds; a defeat puts up an overlay first, and startContinue can still turn
 * it back into a running battle. The flags behind isDecided make the first ending final, so a
 * later one has no effect.
 */
#include "Classes/battle/BattleData.h"
#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/coop/ZqSocket.h"
#include "Classes/battle/input/BattleGameOver.h"
#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/battle/result/BattleResult.h"
#include "Classes/battle/result/ReturnToHub.h"
#include "Classes/battle/stage/BattleEffects.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiQuest.h"
#include "Classes/ui/AlertView.h"
#include "platform/scene/Director.h"

namespace {

constexpr float kResultRetrySeconds = 0.4f;

}  // namespace

// Claims the ending for its caller, who must stop when this gives false. It cancels the actions
// running on the scene, including steps still waiting there, so whatever the ending itself
// schedules has to be started afterwards.
bool BattleScene::endIn(BattleStep last) {
    if (isDecided()) return false;
    step = last;
    ended_ = true;
    stopTimeout();
    stopAllActions();
    return true;
}

void BattleScene::startResult() {
    if (isCoop()) inputLayer->offerEmotes();
    playBanner(this, kQuestClear)->setEndCallback([this] {
        if (isCoop()) {
            inputLayer->setModeClear();
            ZqSocket::getInstance()->eventEnd();
        }
        _startResultCallAPI();
    });
    // From here a lost link can no longer spoil the victory: endIn gives false while the banner
    // plays and the request is under way.
    ended_ = true;
    ZqSound::fadeOutBGM(0.5f);
    ZqSound::playSE(Se::QuestClear);
}

void BattleScene::countClear() const {
    ZqDataStore* counters = ZqDataStore::getInstance();
    // Event quests have ids from kFirstEventId upwards. They get counters of their own, plus one
    // under the quest's id, and leave the story progress below alone.
    if (room->questId >= kFirstEventId) {
        counters->raise(ZqDataStore::kClearQuestEventCount);
        counters->raise(ZqDataStore::kDailyClearQuestEventCount);
        counters->raise(room->questId.asString());
        return;
    }
    counters->raise(ZqDataStore::kClearQuestCount);
    counters->raise(ZqDataStore::kDailyClearQuestCount);
    // Keeps the highest quest cleared: replaying quest 5 when 8 is on record leaves 8.
    if (room->questId > counters->getData(ZqDataStore::kClearQuestID)) {
        counters->setDataCash(ZqDataStore::kClearQuestID, room->questId);
    }
}

void BattleScene::_startResultCallAPI() {
    if (isAuthority()) countClear();
    if (tutorialNo == TutorialNo::Quest) {
        ZqDataStore::getInstance()->setDataCash(ZqDataStore::kTutorialStep, TutorialNo::Fusion);
    }
    // Read before the request, so that the results get the rank from before the reply even if that
    // changes the user.
    const int oldRank = ZqData::getInstance()->user->rank;
    const auto onReply = [this, oldRank](ApiStatus status, const ZqInt& exp, const RecordList<ZqObjDrop>& drops,
                                         const RecordList<ZqObjMob>& creatures) {
        EndLoading();
        if (!status.ok()) {
            Zq::SetTimeOut(this, kResultRetrySeconds, [this] { _startResultCallAPI(); });
            return;
        }
        ZqSound::fadeInBGM(Bgm::Lounge, 1);
        // Removed only after a successful reply. Until then the file is the way back to this
        // battle should the process end.
        BattleData::removeSaveData();
        showResult(oldRank, [&](BattleResult* result) {
            result->exp = exp;
            result->setDrop(drops);
            result->setMob(creatures);
        });
        ZqNativeClass::setLogEventValue("quest_end", room->questId);
    };
    StartLoading();
    // The reply uses this scene, so whileAlive keeps it from running once the scene is gone.
    ZqApiQuest::startResult(room, whileAlive(this, onReply));
}

void BattleScene::showResult(int oldRank, const std::function<void(BattleResult*)>& addGains) {
    Scene* scene = BattleResult::createScene([&](BattleResult* result) {
        result->setRoom(room);
        result->setMember(member);
        result->oldRank = oldRank;
        addGains(result);
    });
    // Has to be set before the scene is replaced, because onExit reads it to decide whether the
    // pictures stay.
    handedOver_ = true;
    Director::getInstance()->replaceScene(scene, 0.3);
}

void BattleScene::startGameOver() {
    // A guest that lags can hear of the host's continue before it has seen the party fall.
    if (reviving_) return;
    // With the file gone, restarting the app cannot bring back the turn before the defeat.
    BattleData::removeSaveData();
    BattleGameOver* overlay = BattleGameOver::create();
    overlay->setBattleScene(this);
    addChild(overlay, BattleZ::GameOver, BattleTag::GameOver);
}

void BattleScene::abortQuest() {
    // goGameOverResult makes this test too, but by then the defeat music would be playing and the
    // file deleted for a battle already won.
    if (isDecided()) return;
    ZqSound::fadeInBGM(Bgm::Defeat, 1);
    BattleData::removeSaveData();
    goGameOverResult();
}

void BattleScene::goGameOverResult() {
    if (!endIn(BattleStep::GameOver)) return;
    if (host) ZqSocket::getInstance()->pushGameOver();
    if (isCoop()) ZqSocket::getInstance()->eventEnd();
    // The present rank stands in as the old one and no gains are added, so the results show no
    // rise.
    Zq::SetTimeOut(this, 0.5f, [this] { showResult(ZqData::getInstance()->user->rank, [](BattleResult*) {}); });
}

void BattleScene::startContinue() {
    // The exchange sets the flag and reports its former value, so a second call during the
    // animation does nothing. A decided battle returns before the flag is touched.
    if (isDecided() || std::exchange(reviving_, true)) return;
    if (host) {
        ZqSocket::getInstance()->pushContinue();
        ZqNativeClass::setLogEventValue("quest_continue", room->questId);
    }
    if (auto* overlay = getChildByTag<BattleGameOver>(BattleTag::GameOver)) overlay->onExitTransition();

    AnimationPlayer* revival = addNode(mobLayer, makePlayer(kRevival), at::centre().z(30));
    revival->removeAtEnd();
    revival->setEndCallback([this] {
        // Cleared only when the animation ends. Until then startGameOver returns at once, which
        // covers a guest that sees the fall late.
        reviving_ = false;
        for (ZqObjMember* fighter : member) mobLayer->viewOf(fighter)->setReborn();
        // Turn 1 rather than 0, because BattleData::write takes turn 0 for the first save of a new
        // battle.
        battleData->turn = 1;
        refreshTurnCounter();
        runStepAfter(0.5f, BattleStep::TurnStart);
    });
    ZqSound::playSE(Se::Sparkle);
    ZqSound::fadeInBGM(getStageMusic(), 1.2f);
}

void BattleScene::onEventError() {
    endWithAlert(
        "通信エラー",
        "通信が切断されました。\n\n通信環境が不安定か、開催者が\n切断または募集を締め切った\n可能性があります。");
}

void BattleScene::onEventErrorKick() {
    endWithAlert("通信切断", "開催者が募集を締め切りました。");
}

void BattleScene::endWithAlert(const std::string& title, const std::string& message) {
    // After a victory or an earlier ending no alert appears, and the socket is left alone.
    if (!endIn(BattleStep::CommunicationError)) return;
    AlertView::tell(this, title, message, [this] {
        ZqSocket::getInstance()->releaseAll();
        Zq::SetTimeOut(this, 0.1f, [] { returnToHub(); });
    });
    // The link can fail while the overlay from onEnterTransitionDidFinish is still up, so it is
    // taken down here.
    EndLoading();
}
