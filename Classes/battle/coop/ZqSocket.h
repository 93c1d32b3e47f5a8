#pragma once

#include <memory>
#include <string>

#include "Classes/model/battle/AttackResult.h"
#include "Classes/model/battle/ZqObjMember.h"

class BattleScene;
namespace engine {
class SocketIoClient;
}

/// The one connection of a co-op battle to the battle server, which relays every message to the whole room.
/// Without an authenticated connection nothing is sent. Main thread only.
class ZqSocket final {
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
    /// Removes that player's member while the lobby is open, and sends the party in any case.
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

private:
    ZqSocket();
    ~ZqSocket();

    std::string encordJSON(ValueMap payload) const;
    void send(const char* channel, ValueMap payload);
    void send(const char* channel, int code, ValueMap payload = {});
    ValueVector activeOwnerIds() const;

    std::unique_ptr<SocketIoClient> client;
    bool authed = false;
    std::string roomId;
    BattleScene* scene = nullptr;
    RefVector<ZqObjMember> pendingMembers;
};
