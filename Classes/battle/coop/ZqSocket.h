#pragma once

#include <memory>
#include <string>

#include "Classes/battle/BattleStep.h"
#include "Classes/model/battle/AttackResult.h"
#include "Classes/model/battle/ZqObjMember.h"
#include "platform/net/SocketIoClient.h"

class BattleScene;

/// The one connection of a co-op battle to the battle server, which relays every message to the whole room.
/// Without an authenticated connection nothing is sent, and a lost one is not made again. Main thread only.
///
/// ZqSocket.cpp connects and sends; ZqSocketInbound.cpp acts on what arrives. docs/coop.md lists the messages.
class ZqSocket final : private SocketIoDelegate {
public:
    static ZqSocket* getInstance();

    /// Connects for the scene's room. Every failure ends in the scene's `onEventError`.
    void start(BattleScene* battle);
    /// Closes the connection and forgets the scene.
    void releaseAll();

    // The members that a barrier still waits for.
    /// All active members.
    void resetTimeout();
    void eraseTimeout(const ZqObjMember* member);
    /// Whether nobody is left.
    bool checkTimeout() const { return pendingMembers.empty(); }
    /// Those who are left become inactive.
    void disableTimeout();

    // From the host.
    void updateMember();
    /// Removes that player's member unless the battle has begun, and sends the party in any case.
    void kickMember(const std::string& ownerId);
    void startBattle();
    void pushNextTurn();
    void pushContinue();
    void pushGameOver();
    void attackMember(const ZqObjMember* member, const AttackResult& result);
    void attackEnemy(const ZqObjEnemy* enemy, const AttackResult& result);
    void attackNextTurn();

    // From a guest.
    void requestTurnEnd();
    void attackRequest(const ZqObjMember* member);
    void attackTurnEnd();

    // From anybody.
    void eventEmotion(int number);
    void eventEnd();

    // The protocol has these too. The battle sends none of them, and they change nothing where they arrive.
    void callbackTurnEnd();
    void attackEnemyBackup();
    void actionDammy();
    void eventEcho();
    void startPollingEcho();

private:
    /// What the authentication shows to the battle server.
    struct RoomKey {
        std::string key;
        std::string time;
    };

    ZqSocket() = default;

    // Connecting.
    void onServerLookup(const std::string& body);
    RoomKey makeRoomKey(const std::string& token) const;
    std::string makeServerHost() const;
    void connect();
    void onConnect(const std::string& text);
    void onDisconnect(const std::string& text);
    void onError(SocketIoClient* failed, const std::string& text) override;
    void onClose(SocketIoClient* closed) override;
    void onEventError();
    void onEventErrorKick();

    // Sending.
    std::string encordJSON(ValueMap payload) const;
    void send(const char* channel, const std::string& envelope);
    void send(const char* channel, int code, ValueMap payload = {});
    void requestJoin();
    ValueVector activeOwnerIds() const;

    // Receiving.
    static std::unique_ptr<Json> decordJSON(const std::string& text);
    /// Null when there is nothing to act on. A message that cannot be read ends the battle.
    std::unique_ptr<Json> receive(const char* channel, const std::string& text);
    void onEvent(const std::string& text);
    void onEventAct(const std::string& text);
    void onEventEmo(const std::string& text);
    void onEventEcho(const std::string&) {}
    void onOwnerEvent(const Json& message);
    void onOwnerAction(const Json& message);
    void onAccepted();
    void onJoin(const std::string& sender, const Json* object);
    void onMemberList(const Json* list);
    void onBattleStart(const Json* list);
    void onNextTurn(const Json* activeIds, BattleStep barrier, BattleStep next);
    void onDropped(const std::string& ownerId);
    void onReport(const std::string& sender, BattleStep barrier);
    void passBarrier();
    void onCommand(const std::string& sender, const Json& message);
    void onMemberAttack(const Json& message);
    void onEnemyAttack(const Json& message);
    /// Makes the list the scene's party. False when this player is not in it.
    bool resetMember(const Json* list);
    /// Whether the list of ids holds this player's.
    bool checkMember(const Json* list) const;

    std::unique_ptr<SocketIoClient> client;
    bool authed = false;
    std::string serverHost;  ///< First the address that the lookup gave, then the battle server's URL.
    std::string roomId;
    RoomKey roomKey;
    BattleScene* scene = nullptr;
    RefVector<ZqObjMember> pendingMembers;
    std::string lastEnemyAttack;
    /// The start message has come. The step cannot tell: it is Idle both in a suspended lobby and during a replay.
    bool started_ = false;
};
