/*
 * Acts on the messages that arrive, checking the sender, this device's role and the battle's step
 * before it changes the scene. What does not fit is mostly dropped, while an unreadable event or
 * action ends the battle. In the lobby the host admits joiners and the guests take over its list.
 * Once the start message has set started_, the host collects reports at the barriers, and guests
 * replay attacks with the results it sends. The scene's step and pendingMembers decide when a
 * barrier opens.
 */
#include <algorithm>

#include "Classes/battle/BattleScene.h"
#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/coop/Messages.h"
#include "Classes/battle/coop/ZqSocket.h"
#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/net/ZqApiQuest.h"

namespace {

constexpr float kJoinWatchdogSeconds = 5;
constexpr float kWelcomeSeconds = 0.1f;

bool showsEmotes(BattleStep step) {
    return step == BattleStep::Lobby || step == BattleStep::WaitForCommand || step == BattleStep::StageChange ||
           step == BattleStep::MemberAction || step == BattleStep::Result;
}

}  // namespace

std::unique_ptr<Json> ZqSocket::receive(const char* channel, const std::string& text) {
    std::unique_ptr<Json> message = decordJSON(text);
    if (!message) {
        onEventError();
        return nullptr;
    }
    log::debug("co-op: {} {} from {}", channel, message->getInt("s"), message->getString("ox", "the server"));
    // After a communication error, later messages must not move the scene on.
    if (!scene || scene->getStep() == BattleStep::CommunicationError) return nullptr;
    return message;
}

// The battle server vouches for "ox". Whether that player may say this is decided here.
void ZqSocket::onEvent(const std::string& text) {
    const std::unique_ptr<Json> message = receive(common::channel::kEvent, text);
    if (!message) return;
    const std::string sender = message->getString("ox");
    switch (message->getInt("s")) {
        case Evt::AuthAccepted: return onAccepted();
        case Evt::Join: return onJoin(sender, message->get("m"));
        case Evt::Dropped: return onDropped(sender);
        case Evt::TurnEnd: return onReport(sender, BattleStep::TurnEndBarrier);
        default:
            // Every code not handled above counts only when it comes from the room's owner.
            if (sender == scene->getRoom()->ownerId) onOwnerEvent(*message);
    }
}

void ZqSocket::onOwnerEvent(const Json& message) {
    const Json* list = message.get("m");
    const int code = message.getInt("s");
    // Before the start only a member list and the start itself count, and afterwards neither does,
    // so a repeated start cannot reset a running battle. The host skips its own list but does act
    // on its own start message.
    if (!started_) {
        if (code == Evt::MemberList && !scene->isHost()) onMemberList(list);
        if (code == Evt::BattleStart) onBattleStart(list);
        return;
    }
    // This stands before the host's exit because the host, too, leaves its turn-end barrier
    // through this message.
    if (code == Evt::NextTurn) return onNextTurn(list, BattleStep::TurnEndBarrier, BattleStep::TurnStart);
    if (scene->isHost()) return;
    if (code == Evt::Continue) scene->startContinue();
    if (code == Evt::GameOver) scene->goGameOverResult();
}

void ZqSocket::onEventAct(const std::string& text) {
    const std::unique_ptr<Json> message = receive(common::channel::kAction, text);
    // Commands, reports and attacks all need the party that the start message sets.
    if (!message || !started_) return;
    const std::string sender = message->getString("ox");
    switch (message->getInt("s")) {
        case Act::Command: return onCommand(sender, *message);
        case Act::EnemyPhaseReport: return onReport(sender, BattleStep::EnemyPhaseBarrier);
        default:
            // The host is kept out, so it does not replay attacks that it has sent itself.
            if (sender == scene->getRoom()->ownerId && !scene->isHost()) onOwnerAction(*message);
    }
}

void ZqSocket::onOwnerAction(const Json& message) {
    switch (message.getInt("s")) {
        case Act::MemberAttack: return onMemberAttack(message);
        case Act::EnemyAttack: return onEnemyAttack(message);
        case Act::NextTurn: return onNextTurn(message.get("m"), BattleStep::EnemyPhaseBarrier, BattleStep::TurnPassing);
        default: return;
    }
}

void ZqSocket::onEventEmo(const std::string& text) {
    // Uses decordJSON instead of receive, so an unreadable emote is ignored and does not end the
    // battle.
    const std::unique_ptr<Json> message = decordJSON(text);
    if (!message || !scene || !showsEmotes(scene->getStep())) return;
    MemberView* view = scene->getMobLayer()->viewOf(scene->getMemberWithID(message->getString("ox")));
    if (view) view->actionEmo(scene, message->getInt("t"));
}

// The lobby.

void ZqSocket::onAccepted() {
    // A second acceptance finds authed already true and returns, so the room is not opened twice
    // and no second join is sent.
    if (std::exchange(authed, true)) return;
    BattleScene* battle = scene;
    if (battle->isHost()) {
        ZqApiQuest::openRoom(battle->getRoom(), whileAlive(battle, [battle](ApiStatus status) {
                                 status.ok() ? battle->lobbyStandBy() : battle->onEventError();
                             }));
        return;
    }
    requestJoin();
    // A guest's party is empty until the first list arrives. If it still is after five seconds,
    // the guest gives up.
    Zq::SetTimeOut(battle, kJoinWatchdogSeconds, [battle] {
        if (battle->getMember().empty()) battle->onEventError();
    });
}

void ZqSocket::onJoin(const std::string& sender, const Json* object) {
    // A repeated join from a player who already has a seat changes nothing.
    if (!scene->isHost() || scene->getMemberWithID(sender)) return;
    RefVector<ZqObjMember>& party = scene->getMember();
    // With the party full or the lobby over, kickMember sends the current list, which does not
    // contain the sender.
    if (scene->getStep() != BattleStep::Lobby || std::ssize(party) >= BattleScene::kMaxPartySize)
        return kickMember(sender);
    const RefPtr<ZqObjMember> member = ZqObjMember::make(object);
    // The owner id must be the sender's, so nobody can join under another player's id.
    if (!member || member->ownerId != sender || !admitMember(*member)) return;

    scene->getInputLayer()->setModeClear();
    // Taken before the member is added: the first to join a party of one gets seat 1.
    member->seat = static_cast<int>(party.size());
    party.push_back(member);
    Zq::SetTimeOut(scene, kWelcomeSeconds, [this] {
        // The scene may have been released or the battle started during the delay, so both are
        // checked again.
        if (!scene || started_) return;
        scene->getMobLayer()->setMemberIcon();
        updateMember();
        scene->getInputLayer()->offerEmotes();
    });
}

bool ZqSocket::resetMember(const Json* list) {
    RefVector<ZqObjMember> party = ZqObjMember::makeSeated(list);
    // One member that fails the check does not spoil the list. It is left out, and the list is
    // refused only if nobody remains, too many do, or this player is not among them. The check
    // also puts each remaining member back to full strength.
    std::erase_if(party, [](ZqObjMember* member) { return !admitMember(*member); });
    if (party.empty() || std::ssize(party) > BattleScene::kMaxPartySize) return false;
    scene->setMember(std::move(party));
    // Asked only after setMember, so that it answers for the new party.
    if (!scene->getMe()) return false;
    scene->getMobLayer()->setMemberIcon();
    return true;
}

void ZqSocket::onMemberList(const Json* list) {
    scene->getInputLayer()->setModeClear();
    // A list without this player is how the host removes someone, so it ends in a kick.
    if (!resetMember(list)) return onEventErrorKick();
    if (scene->getStep() != BattleStep::Lobby) return scene->lobbyStandBy();
    scene->getInputLayer()->offerEmotes();
}

void ZqSocket::onBattleStart(const Json* list) {
    // A start right after a join overtakes the joiner's first list, and it is the lobby that lifts the cover.
    if (scene->getMember().empty()) scene->lobbyStandBy();
    started_ = true;
    scene->setStep(BattleStep::Start);
    if (!resetMember(list)) return onEventErrorKick();
    // The step was only set above. It runs here, once the party and its icons are in place.
    scene->onStep();
}

void ZqSocket::onDropped(const std::string& ownerId) {
    ZqObjMember* member = scene->getMemberWithID(ownerId);
    if (!member) return;
    // Without the host nobody opens the barriers or sends results, so its loss ends the battle for
    // everyone.
    if (ownerId == scene->getRoom()->ownerId) return onEventErrorKick();
    if (!started_) {
        if (scene->isHost()) kickMember(ownerId);
        return;
    }
    scene->getMobLayer()->viewOf(member)->setDisconnect();
    // If the barrier still waited for this player, it may be complete now. Without this step it
    // would wait for a report that cannot come.
    if (std::erase(pendingMembers, member) > 0) passBarrier();
}

// The barriers.

void ZqSocket::onReport(const std::string& sender, BattleStep barrier) {
    const ZqObjMember* member = scene->getMemberWithID(sender);
    // A report counts only at its own barrier. One that comes late, or from an inactive member,
    // must not shorten the next wait.
    if (!scene->isHost() || scene->getStep() != barrier || !member || !member->active) return;
    eraseTimeout(member);
    passBarrier();
}

void ZqSocket::passBarrier() {
    // With two members pending, the first report leaves one and returns here, and the second
    // empties the list and goes on.
    if (!checkTimeout()) return;
    if (scene->getStep() == BattleStep::TurnEndBarrier) return pushNextTurn();
    if (scene->getStep() != BattleStep::EnemyPhaseBarrier) return;
    scene->stopTimeout();
    // Here the host moves on directly. At the turn end it only sends the message and moves when
    // onNextTurn handles it.
    scene->runStep(BattleStep::EnemyTurn);
}

bool ZqSocket::checkMember(const Json* list) const {
    const ZqObjMember* me = scene->getMe();
    return list && me && std::ranges::any_of(*list, [me](const Json& id) { return id.asString() == me->ownerId; });
}

void ZqSocket::onNextTurn(const Json* activeIds, BattleStep barrier, BattleStep next) {
    // A guest missing from the list was given up by the host and ends here. A missing list counts
    // the same.
    if (!scene->isHost() && !checkMember(activeIds)) return onEventError();
    // The step check makes a repeated message harmless, as the barrier has been left by then.
    if (scene->getStep() == barrier) scene->runStep(next);
}

// The actions. A guest that cannot replay one stops reporting, and the host's next list leaves it out.

void ZqSocket::onCommand(const std::string& sender, const Json& message) {
    if (!scene->isHost() || scene->getStep() != BattleStep::WaitForCommand) return;
    ZqObjMember* attacker = scene->getAttacker();
    // Only the member whose turn it is may act, and only through its own player.
    if (sender != attacker->ownerId || message.getString("ax") != sender || !attacker->active) return;
    scene->getInputLayer()->setModeClear();
    scene->stopTimeout();
    scene->setAttackEvent(attacker, &message);
    scene->runStep(BattleStep::MemberAction);
}

void ZqSocket::onMemberAttack(const Json& message) {
    if (scene->getStep() != BattleStep::WaitForCommand && scene->getStep() != BattleStep::MemberAction) return;
    // Set before the message is checked, so a guest that cannot read the result stays in this
    // step.
    scene->setStep(BattleStep::MemberAction);
    scene->getInputLayer()->setModeClear();
    scene->stopTimeout();
    ZqObjMember* attacker = scene->getMemberWithID(message.getString("ax"));
    const auto result = readAttackResult(message.get("d"), scene->getStage()->enemies, scene->getMember());
    if (!attacker || !result) return;
    scene->setAttackEvent(attacker, &message);
    scene->actionAttack(attacker, *result);
}

void ZqSocket::onEnemyAttack(const Json& message) {
    if (scene->getStep() != BattleStep::EnemyPhaseBarrier) return;
    // Leaving the barrier at once makes a second attack message bounce off the check above while
    // this one is handled.
    scene->setStep(BattleStep::Idle);
    ZqObjEnemy* attacker = scene->getEnemyWithNo(message.getInt("e"));
    const auto result = readAttackResult(message.get("d"), scene->getStage()->enemies, scene->getMember());
    if (!attacker || !result) return;
    // Skill and target are the host's choice and must be in place before the action starts.
    attacker->chosenSkillId = message.getInt("k");
    attacker->targetIndex = message.getInt("tm");
    scene->actionEnemy(attacker, *result);
}
