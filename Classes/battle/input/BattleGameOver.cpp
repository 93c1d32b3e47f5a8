/*
 * Plays the defeat effect, then settles whether the party continues or goes to the result. The
 * authority is led through dialogs from onEffectEnd to goContinue and payToContinue, while a guest
 * can open a dialog by touching the screen. Dialogs and effects finish late, so the steps that act
 * on them first ask whether the scene is already decided.
 */
#include "Classes/battle/input/BattleGameOver.h"

#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/stage/BattleEffects.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiQuest.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/Widgets.h"
#include "common/Prices.h"

namespace {

constexpr const char* kContinueTitle = "コンティニュー";

}  // namespace

BattleGameOver* BattleGameOver::create() {
    return createNode<BattleGameOver>();
}

bool BattleGameOver::init() {
    setContentSize(designSize());
    return true;
}

void BattleGameOver::onEnter() {
    Layer::onEnter();
    ZqSound::stopBGM();
    ZqSound::playSE(Se::GameOver);
    addUnderlay(this, 150);
    addNode(this, makePlayer(kPartyFallen), at::centre().z(10))->setEndCallback([this] { onEffectEnd(); });
    addTouchListener({.swallow = true, .ended = [this](const Touch&) { askGuest(); }});
}

void BattleGameOver::onExitTransition() {
    // Set before the fade, so that an effect ending or a touch during these 0.2 seconds opens no
    // dialog.
    leaving_ = true;
    for (Node* child : getChildren()) fadeOut(child, 0.2f);
    runAction(act::seq(act::wait(0.2), act::removeSelf()));
}

void BattleGameOver::onEffectEnd() {
    if (leaving_ || scene_->isDecided()) return;
    if (scene_->isAuthority()) {
        AlertView::tell(this, "クエスト失敗", "クエスト失敗しました...", [this] { goContinue(); });
    } else {
        // busy_ starts true and is released here for a guest only. On the authority it stays true,
        // so a touch there does not bring up the guest's question.
        busy_ = false;
    }
    ZqSound::fadeInBGM(Bgm::Defeat, 1);
}

void BattleGameOver::askGuest() {
    if (busy_ || leaving_) return;
    busy_ = true;
    AlertView::ask(
        this, "開催者応答待ち", "開催者がコンティニューを\n行う可能性があります。\n\nもう少し待ちますか？",
        [this] { busy_ = false; }, [this] { goResult(); });
}

void BattleGameOver::goContinue() {
    const std::string offer =
        fmt::format("vozを{}個使用して\n完全復活させることができます。\n\n再度挑戦しますか？", common::kContinuePrice);
    AlertView::ask(
        this, kContinueTitle, offer, [this] { payToContinue(); }, [this] { goResult(); });
}

void BattleGameOver::payToContinue() {
    if (scene_->isDecided()) return;
    // Holding exactly the price is enough. With less, no request is sent, and closing the notice
    // leads to the result.
    if (ZqData::getInstance()->user->premium < common::kContinuePrice) {
        ZqSound::playSE(Se::Error);
        AlertView::tell(this, kContinueTitle, "vozが不足していました。", [this] { goResult(); });
        return;
    }
    ZqDataStore::getInstance()->raise(ZqDataStore::kContinueCount);
    scene_->StartLoading();
    ZqApiQuest::startContinue(whileAlive(this, [this](ApiStatus status) {
        scene_->EndLoading();
        // The battle resumes only after the server has accepted; a failed request ends in the
        // result like a refusal.
        if (status.ok()) return scene_->startContinue();
        goResult();
    }));
}

void BattleGameOver::goResult() {
    if (scene_->isDecided()) return;
    // The failed quest is counted on the authority's device alone, and not once the outcome is
    // decided.
    if (scene_->isAuthority()) {
        ZqDataStore* counters = ZqDataStore::getInstance();
        counters->setData(ZqDataStore::kFailedQuestCount, counters->getData(ZqDataStore::kFailedQuestCount) + 1, true);
    }
    scene_->goGameOverResult();
}
