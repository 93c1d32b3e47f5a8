#pragma once

#include "server/Json.h"
#include "server/game/Account.h"
#include "server/game/Encounter.h"

/// The records that several replies hold, in the wire's letters. Each is always whole, because the client reads a
/// missing member as 0.
namespace server::block {

Json player(const Account& account);
Json creature(const Creature& creature);
Json creatureWithSkills(const Creature& creature);
Json skillSlots(const Creature& creature);
Json stack(int id, int count);
Json stacks(const Stacks& stacks);
Json reward(const Reward& reward, const Tables& tables);
Json rewards(const std::vector<Reward>& rewards, const Tables& tables);
Json notices(const Account& account, const Tables& tables);
Json waves(const Encounter& encounter, const Tables& tables);

/// The end time to give for an offer that has none. The client hides a row whose end has passed.
int endOfLastingOffer(int now);

}  // namespace server::block
