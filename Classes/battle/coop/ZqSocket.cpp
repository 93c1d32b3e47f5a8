#include "Classes/battle/coop/ZqSocket.h"

#include "Classes/battle/BattleScene.h"
#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/model/battle/ConvertValues.h"
#include "Classes/net/ZqHttp.h"
#include "common/Codings.h"
#include "common/Settings.h"
#include "platform/net/SocketIoClient.h"

namespace {

namespace Evt {
enum : int { MemberList = 3, BattleStart = 4, NextTurn = 6, Continue = 7, GameOver = 8, TurnEnd = 50 };
}  // namespace Evt

namespace Act {
enum : int { Command = 1, MemberAttack = 2, EnemyAttack = 3, NextTurn = 6, EnemyPhaseReport = 40 };
}  // namespace Act

ValueMap commandOf(const ZqObjMember& member) {
    ValueMap command{{"ax", member.ownerId}, {"k", member.getMySkillIndex()}};
    if (member.targetEnemy) command["te"] = member.targetEnemy->enemyNo.asValue();
    if (member.targetMember) command["tm"] = member.targetMember->ownerId;
    return command;
}

}  // namespace

ZqSocket::ZqSocket() = default;
ZqSocket::~ZqSocket() = default;

ZqSocket* ZqSocket::getInstance() {
    static ZqSocket instance;
    return &instance;
}

void ZqSocket::start(BattleScene* battle) {
    releaseAll();
    scene = battle;
    roomId = battle->getRoom()->roomId;
    battle->onEventError();
}

void ZqSocket::releaseAll() {
    if (client) client->disconnect();
    client.reset();
    authed = false;
    roomId.clear();
    scene = nullptr;
    pendingMembers.clear();
}

void ZqSocket::resetTimeout() {
    pendingMembers = scene->getMember();
    std::erase_if(pendingMembers, [](const ZqObjMember* member) { return !member->active; });
}

void ZqSocket::eraseTimeout(const ZqObjMember* member) {
    std::erase(pendingMembers, member);
}

void ZqSocket::disableTimeout() {
    for (ZqObjMember* member : pendingMembers) member->active = false;
    pendingMembers.clear();
}

std::string ZqSocket::encordJSON(ValueMap payload) const {
    payload["r"] = roomId;
    payload["ox"] = ZqData::getInstance()->getUniqID();
    const std::string text = ZqHttp::encodeJSON(payload);
    const std::string coded = common::base64Encode(common::xorPasses(text, common::Settings::current().envelopeKeys));
    return ZqHttp::encodeJSON({{"m", coded}, {"s", static_cast<int>(text.size())}});
}

void ZqSocket::send(const char* channel, ValueMap payload) {
    if (client && authed) client->emit(channel, encordJSON(std::move(payload)));
}

void ZqSocket::send(const char* channel, int code, ValueMap payload) {
    payload["s"] = code;
    send(channel, std::move(payload));
}

ValueVector ZqSocket::activeOwnerIds() const {
    ValueVector ids;
    for (const ZqObjMember* member : scene->getMember()) {
        if (member->active) ids.emplace_back(member->ownerId);
    }
    return ids;
}

void ZqSocket::updateMember() {
    if (scene) send("evt", Evt::MemberList, {{"m", convertValues(scene->getMember())}});
}

void ZqSocket::kickMember(const std::string& ownerId) {
    if (scene && scene->getStep() == BattleStep::Lobby) {
        std::erase_if(scene->getMember(), [&](const ZqObjMember* member) { return member->ownerId == ownerId; });
        scene->getMobLayer()->setMemberIcon();
    }
    updateMember();
}

void ZqSocket::startBattle() {
    if (scene) send("evt", Evt::BattleStart, {{"m", convertValues(scene->getMember())}});
}

void ZqSocket::pushNextTurn() {
    if (scene) send("evt", Evt::NextTurn, {{"m", activeOwnerIds()}});
}

void ZqSocket::pushContinue() {
    send("evt", Evt::Continue);
}

void ZqSocket::pushGameOver() {
    send("evt", Evt::GameOver);
}

void ZqSocket::attackMember(const ZqObjMember* member, const AttackResult& result) {
    ValueMap message = commandOf(*member);
    message["d"] = result.convertValue();
    send("act", Act::MemberAttack, std::move(message));
}

void ZqSocket::attackEnemy(const ZqObjEnemy* enemy, const AttackResult& result) {
    send("act", Act::EnemyAttack,
         {{"e", enemy->enemyNo.asValue()},
          {"k", enemy->chosenSkillId.asValue()},
          {"tm", enemy->targetIndex},
          {"d", result.convertValue()}});
}

void ZqSocket::attackNextTurn() {
    if (scene) send("act", Act::NextTurn, {{"m", activeOwnerIds()}});
}

void ZqSocket::requestTurnEnd() {
    send("evt", Evt::TurnEnd);
}

void ZqSocket::attackRequest(const ZqObjMember* member) {
    send("act", Act::Command, commandOf(*member));
}

void ZqSocket::attackTurnEnd() {
    send("act", Act::EnemyPhaseReport);
}

void ZqSocket::eventEmotion(int number) {
    send("emo", {{"t", number}});
}

void ZqSocket::eventEnd() {
    send("end", ValueMap{});
}
