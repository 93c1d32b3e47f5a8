/*
 * Opens the room's connection and turns the battle's events into sealed messages on its channels.
 * A lookup gives the server's address, connect follows only on an answer, and the connect event
 * sends the authentication. Until that is accepted, both forms of send drop what they are given.
 * The scene, the pending members and the room's data are shared with the handlers of incoming
 * messages, and releaseAll clears them together.
 */
#include "Classes/battle/coop/ZqSocket.h"

#include <algorithm>

#include "Classes/battle/BattleScene.h"
#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/coop/Messages.h"
#include "Classes/model/battle/ConvertValues.h"
#include "Classes/net/ZqHttp.h"
#include "common/Wire.h"
#include "platform/net/HttpClient.h"

namespace {

namespace channel = common::channel;
using common::Settings;

constexpr int kNoEnemy = -1;
constexpr float kEchoSeconds = 7;

// "te" is present in every command, as -1 without a target enemy, while "tm" is left out when no
// member is targeted.
ValueMap commandOf(const ZqObjMember& member) {
    ValueMap command{{"ax", member.ownerId}, {"k", member.getMySkillIndex()}};
    command["te"] = member.targetEnemy ? member.targetEnemy->enemyNo.getInt() : kNoEnemy;
    if (member.targetMember) command["tm"] = member.targetMember->ownerId;
    return command;
}

}  // namespace

ZqSocket* ZqSocket::getInstance() {
    static ZqSocket instance;
    return &instance;
}

void ZqSocket::start(BattleScene* battle) {
    // This also clears the scene and the room's data, so it has to run before the new ones are
    // stored.
    releaseAll();
    scene = battle;
    if (!battle->getRoom()) return onEventError();
    roomId = battle->getRoom()->roomId;
    const Settings& settings = Settings::current();
    HttpClient::post(fmt::format("{}:{}", settings.lookupBaseUrl, settings.lookupPort), "",
                     whileAlive(battle, [this, battle](const HttpResponse& response) {
                         // The answer may come after releaseAll or after a start for another
                         // scene. The comparison drops it then, so that it cannot connect for the
                         // wrong battle.
                         if (scene == battle) onServerLookup(response.body);
                     }));
}

void ZqSocket::onServerLookup(const std::string& body) {
    const std::unique_ptr<Json> answer = decordJSON(body);
    serverHost = answer ? answer->getString("p") : "";
    if (serverHost.empty()) return onEventError();
    // The key is made from the looked-up address, so this must come before the next line replaces
    // serverHost with the URL.
    roomKey = makeRoomKey(answer->getString("t"));
    serverHost = makeServerHost();
    connect();
}

ZqSocket::RoomKey ZqSocket::makeRoomKey(const std::string& token) const {
    return {common::socketAuthKey(Settings::current(), serverHost, token), token};
}

// Puts the address, with dashes for its dots, in place of the first "%s" and appends the port.
// Address a.b.c, pattern x-%s and port 80 give x-a-b-c:80. A pattern without the mark is used
// unchanged.
std::string ZqSocket::makeServerHost() const {
    std::string dashed = serverHost;
    std::ranges::replace(dashed, '.', '-');
    std::string url = Settings::current().battleHostPattern;
    if (const std::size_t mark = url.find("%s"); mark != std::string::npos) url.replace(mark, 2, dashed);
    return fmt::format("{}:{}", url, Settings::current().battlePort);
}

void ZqSocket::connect() {
    client = SocketIoClient::connect(serverHost, this);
    const auto on = [this](const char* event, void (ZqSocket::*handler)(const std::string&)) {
        client->on(event, [this, handler](SocketIoClient*, const std::string& text) { (this->*handler)(text); });
    };
    on("connect", &ZqSocket::onConnect);
    on(channel::kEvent, &ZqSocket::onEvent);
    on(channel::kAction, &ZqSocket::onEventAct);
    on(channel::kEmote, &ZqSocket::onEventEmo);
    on(channel::kEcho, &ZqSocket::onEventEcho);
    on("disconnect", &ZqSocket::onDisconnect);
}

void ZqSocket::onConnect(const std::string&) {
    log::debug("co-op: connected");
    // Emits directly, because send would drop the message while authed is still false.
    client->emit(channel::kAuth, encordJSON({{"k", roomKey.key}, {"t", roomKey.time}}));
}

void ZqSocket::onDisconnect(const std::string& text) {
    onError(client.get(), text);
}

void ZqSocket::onError(SocketIoClient* failed, const std::string&) {
    // The connection goes first, so nothing more is sent while the scene handles the error.
    onClose(failed);
    onEventError();
}

void ZqSocket::onClose(SocketIoClient*) {
    if (client) log::debug("co-op: closed");
    client.reset();
    // The next connection has to be accepted anew before send lets anything through.
    authed = false;
}

void ZqSocket::onEventError() {
    if (!scene) return releaseAll();
    scene->onEventError();
}

void ZqSocket::onEventErrorKick() {
    if (!scene) return releaseAll();
    scene->onEventErrorKick();
    // The server keeps a seat for as long as its connection lasts, and the alert may stand for a long time.
    onClose(client.get());
}

void ZqSocket::releaseAll() {
    onClose(client.get());
    serverHost.clear();
    roomId.clear();
    roomKey = {};
    scene = nullptr;
    pendingMembers.clear();
    lastEnemyAttack.clear();
    started_ = false;
}

void ZqSocket::resetTimeout() {
    // The list is a copy, so erasing from it leaves the party as it is. With three active members
    // out of four it starts with three entries, and the barrier is complete once all three are
    // erased.
    pendingMembers = scene->getMember();
    std::erase_if(pendingMembers, [](const ZqObjMember* member) { return !member->active; });
}

void ZqSocket::eraseTimeout(const ZqObjMember* member) {
    std::erase(pendingMembers, member);
}

void ZqSocket::disableTimeout() {
    // These are the same member objects that the party holds, so activeOwnerIds leaves them out of
    // the next list.
    for (ZqObjMember* member : pendingMembers) member->active = false;
    pendingMembers.clear();
}

// Adds the room and this player's id to the payload before sealing it. Both are written last and
// replace entries of the same name.
std::string ZqSocket::encordJSON(ValueMap payload) const {
    payload["r"] = roomId;
    payload["ox"] = ZqData::getInstance()->getUniqID();
    return common::sealEnvelope(Settings::current(), ZqHttp::encodeJSON(payload));
}

std::unique_ptr<Json> ZqSocket::decordJSON(const std::string& text) {
    return Json::parse(common::openEnvelope(Settings::current(), text).value_or(""));
}

void ZqSocket::send(const char* channel, const std::string& envelope) {
    // A message that comes too early or after a loss is dropped silently, not queued.
    if (!client || !authed) return;
    log::debug("co-op: sending on {}", channel);
    client->emit(channel, envelope);
}

void ZqSocket::send(const char* channel, int code, ValueMap payload) {
    payload["s"] = code;
    send(channel, encordJSON(std::move(payload)));
}

void ZqSocket::requestJoin() {
    const ZqData& data = *ZqData::getInstance();
    ZqObjMember* member = ZqObjMember::create(data.getSelectedUnitMob());
    if (!member) return onEventError();
    // The host admits a member only if its owner id equals the sender's "ox". Both come from
    // getUniqID, here and in encordJSON.
    member->ownerId = data.getUniqID();
    member->ownerName = data.user->name;
    send(channel::kEvent, Evt::Join, {{"m", member->convertValue()}});
}

// Guests look for their own id in this list through checkMember, and one that does not find it
// ends its battle with an error.
ValueVector ZqSocket::activeOwnerIds() const {
    ValueVector ids;
    for (const ZqObjMember* member : scene->getMember()) {
        if (member->active) ids.emplace_back(member->ownerId);
    }
    return ids;
}

void ZqSocket::updateMember() {
    if (scene) send(channel::kEvent, Evt::MemberList, {{"m", convertValues(scene->getMember())}});
}

void ZqSocket::kickMember(const std::string& ownerId) {
    const auto isKicked = [&](const ZqObjMember* member) { return member->ownerId == ownerId; };
    // In a battle the party is in use, and new icons would have no gauges.
    if (scene && !started_ && std::erase_if(scene->getMember(), isKicked) > 0) scene->getMobLayer()->setMemberIcon();
    // The list goes out even when nobody was removed. A joiner who was refused a seat learns it
    // from here: its own id is missing, so resetMember fails on its device.
    updateMember();
}

void ZqSocket::startBattle() {
    if (scene) send(channel::kEvent, Evt::BattleStart, {{"m", convertValues(scene->getMember())}});
}

void ZqSocket::pushNextTurn() {
    if (scene) send(channel::kEvent, Evt::NextTurn, {{"m", activeOwnerIds()}});
}

void ZqSocket::pushContinue() {
    send(channel::kEvent, Evt::Continue);
}

void ZqSocket::pushGameOver() {
    send(channel::kEvent, Evt::GameOver);
}

void ZqSocket::attackMember(const ZqObjMember* member, const AttackResult& result) {
    // The attack carries the same keys as a command, so a guest can pass the message to
    // setAttackEvent just as the host does with a command.
    ValueMap message = commandOf(*member);
    message["d"] = result.convertValue();
    send(channel::kAction, Act::MemberAttack, std::move(message));
}

void ZqSocket::attackEnemy(const ZqObjEnemy* enemy, const AttackResult& result) {
    // The sealed text is kept so that attackEnemyBackup can repeat it unchanged. It goes to the
    // send that takes finished text, which is why "s" is set here.
    lastEnemyAttack = encordJSON({{"s", static_cast<int>(Act::EnemyAttack)},
                                  {"e", enemy->enemyNo.asValue()},
                                  {"k", enemy->chosenSkillId.asValue()},
                                  {"tm", enemy->targetIndex},
                                  {"d", result.convertValue()}});
    send(channel::kAction, lastEnemyAttack);
}

// Ends the enemy phase, on the action channel: guests go from EnemyPhaseBarrier to TurnPassing.
// The message of pushNextTurn has the same form but travels on the event channel and leads from
// TurnEndBarrier to TurnStart.
void ZqSocket::attackNextTurn() {
    if (scene) send(channel::kAction, Act::NextTurn, {{"m", activeOwnerIds()}});
}

void ZqSocket::requestTurnEnd() {
    send(channel::kEvent, Evt::TurnEnd);
}

void ZqSocket::attackRequest(const ZqObjMember* member) {
    send(channel::kAction, Act::Command, commandOf(*member));
}

void ZqSocket::attackTurnEnd() {
    send(channel::kAction, Act::EnemyPhaseReport);
}

void ZqSocket::eventEmotion(int number) {
    send(channel::kEmote, encordJSON({{"t", number}}));
}

void ZqSocket::eventEnd() {
    send(channel::kEnd, encordJSON({}));
}

void ZqSocket::callbackTurnEnd() {
    send(channel::kEvent, Evt::TurnEndReceipt);
}

void ZqSocket::attackEnemyBackup() {
    if (!lastEnemyAttack.empty()) send(channel::kAction, lastEnemyAttack);
}

void ZqSocket::actionDammy() {
    send(channel::kAction, Act::Nothing);
}

void ZqSocket::eventEcho() {
    send(channel::kEcho, encordJSON({}));
}

void ZqSocket::startPollingEcho() {
    // The wait comes first, so the first echo follows after seven seconds. The action belongs to
    // the scene and does not outlast it.
    if (scene) scene->runAction(act::forever(act::seq(act::wait(kEchoSeconds), [this] { eventEcho(); })));
}
