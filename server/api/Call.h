#pragma once

#include <map>

#include "server/Json.h"
#include "server/api/Arguments.h"
#include "server/game/Counters.h"
#include "server/game/Refusal.h"
#include "server/game/World.h"

namespace server {

/// One request while its operation runs. The operation changes `account`, which is stored afterwards, and fills
/// `reply`; or it throws Refusal, and then nothing has happened.
class Call final {
public:
    /// `mayVolunteerCounters` is false for what the client asks before its login: a reply with counters would make
    /// it delete those that it has saved and not yet read back.
    Call(World& theWorld, const Json& request, bool mayVolunteerCounters);

    /// Makes this the caller's account: brings it up to date and takes over the counters that the request carries.
    void signIn(Account player);
    bool isSignedIn() const { return !account.id.empty(); }
    /// Stores a step of the tutorial, if the request carries it. For the operation that earns the step.
    void earn(counter::TutorialStep step);
    /// Whether the request asks for the step that the account has just earned: the first reply was lost.
    bool repeats(counter::TutorialStep step) const;

    /// Puts the player, every stack that has changed and every new creature into the reply.
    void reportChanges();
    /// The same for an operation on one creature, which the client wants as an object, changed or not.
    void reportChanges(const Creature& subject);
    /// For an operation that the client repeats when its reply is lost: the player, all items, and the creatures
    /// that the first time added.
    void reportLastCatch();
    /// Confirms the counters that the request carried, and adds those that the server has changed.
    void reportCounters();
    /// Takes back all that the operation did to `account` and `reply`.
    void undo();

    World& world;
    const Tables& tables;
    const Arguments args;
    const int now;
    Account account;
    Json reply = Json::object();
    /// For a refusal that must leave a trace, such as a wrong password. Every other one is thrown.
    int status = status::kOk;

private:
    void updateServerCounters();

    bool talksCounters_;
    std::map<int, int> carried_;
    std::map<int, int> storedCounters_;
    Account before_;
};

}  // namespace server
