/*
 * Runs the waiting room that stands before a co-op battle. Every player gets emotes and waits, and
 * the host also gets a start button, a disband button and a repeating request that keeps the room
 * open. The step doubles as a lock: a button acts only in Lobby and moves to Idle first, and a
 * failed request or a declined question puts Lobby back. A successful start goes on through the
 * socket, and a successful disband releases the socket and returns home.
 */
#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/coop/ZqSocket.h"
#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/battle/result/ReturnToHub.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiQuest.h"
#include "Classes/ui/AlertView.h"

namespace {

constexpr int kKeepAliveTag = 11;
constexpr float kKeepAliveSeconds = 10;
/// How long the host waits for its own start message to come back from the battle server.
constexpr float kStartWatchdogSeconds = 3;

}  // namespace

void BattleScene::lobbyStandBy() {
    if (ended_) return;
    setStep(BattleStep::Lobby);
    mobLayer->setMemberIcon();
    inputLayer->setModeEmo();
    inputLayer->setWait(true);
    // The tag test keeps a second stand-by from adding another pair of buttons and another
    // keep-alive.
    if (host && !getChildByTag(BattleTag::LobbyButton)) addHostControls();

    const float fade = host ? 0.6f : 0.2f;
    // Input stays on hold until the cover has faded: 0.7 + 0.6 seconds for the host, 0.3 + 0.2 for
    // a guest.
    liftCover(fade + 0.1f, fade, [this] {
        EndLoading();
        inputLayer->setWait(false);
    });
}

void BattleScene::addHostControls() {
    // The wait comes first in the loop, so the first request goes out ten seconds after the
    // controls appear.
    runAction(act::forever(act::seq(act::wait(kKeepAliveSeconds), [this] { keepRoomListed(); })), kKeepAliveTag);

    // Either button suspends the lobby, which turns joiners away until the question or the request is settled.
    const auto suspending = [this](int sound, void (BattleScene::*then)()) {
        return [this, sound, then] {
            // The first tap has already left Lobby, so a second tap on either button is dropped
            // here.
            if (step != BattleStep::Lobby) return;
            setStep(BattleStep::Idle);
            ZqSound::playSE(sound);
            (this->*then)();
        };
    };
    addButton(this, "800.013.png", suspending(Se::Decide, &BattleScene::closeRoomAndStart),
              at::centre(0, 210).z(BattleZ::LobbyButton).tag(BattleTag::LobbyButton));
    addButton(this, "100.033.png", "解 散", rowCaption(), suspending(Se::Select, &BattleScene::startCancel),
              at::centre(0, 480).z(BattleZ::LobbyButton).tag(BattleTag::LobbyButton));
}

void BattleScene::keepRoomListed() {
    // A start or a disband under way ends the keep-alive, even when the lobby comes back after it.
    if (step != BattleStep::Lobby) return stopActionByTag(kKeepAliveTag);
    ZqApiQuest::openRoom(room, whileAlive(this, [this](ApiStatus status) {
                             if (!status.ok()) onEventError();
                         }));
}

void BattleScene::closeRoomAndStart() {
    inputLayer->setWait(true);
    ZqDataStore::getInstance()->raise(ZqDataStore::kMultiStartCount);
    ZqDataStore::getInstance()->raise(ZqDataStore::kDailyMultiStartCount);
    ZqApiQuest::closeRoom(room, whileAlive(this, [this](ApiStatus status) {
                              if (ended_) return;
                              // The buttons are still in place after a failure, so going back to
                              // Lobby is enough to let the host try again.
                              if (!status.ok()) {
                                  setStep(BattleStep::Lobby);
                                  inputLayer->setWait(false);
                                  return;
                              }
                              stopActionByTag(kKeepAliveTag);
                              removeChildByTagAll(BattleTag::LobbyButton);
                              ZqSocket::getInstance()->startBattle();
                              // The step is still Idle from the button press. Whatever the socket
                              // starts has to change it within the three seconds, or the start
                              // counts as failed.
                              Zq::SetTimeOut(this, kStartWatchdogSeconds, [this] {
                                  if (step == BattleStep::Idle) onEventError();
                              });
                          }));
}

void BattleScene::startCancel() {
    AlertView::ask(
        this, "解 散", "クエスト部屋をキャンセルして\nホームに戻りますか？", [this] { disband(); },
        [this] { setStep(BattleStep::Lobby); });
}

void BattleScene::disband() {
    if (ended_) return;
    StartLoading();
    ZqApiQuest::cancelRoom(room, whileAlive(this, [this](ApiStatus status) {
                               EndLoading();
                               if (!status.ok()) return setStep(BattleStep::Lobby);
                               // The step is still Idle here, and the socket is let go only once
                               // the scene has agreed to end.
                               if (!endIn(BattleStep::Idle)) return;
                               ZqSocket::getInstance()->releaseAll();
                               returnHome();
                           }));
}
