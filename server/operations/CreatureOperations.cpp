/*
 * Lists a player's creatures and units, fills a unit, locks a creature and sells creatures for
 * money. The handlers work on call.account and refer to creatures by id; a unit holds nothing but
 * such ids.
 */
#include "common/Growth.h"
#include "common/Prices.h"
#include "common/Selections.h"
#include "server/api/Blocks.h"
#include "server/api/Call.h"
#include "server/api/Operation.h"

namespace server {
namespace {

void getCreatures(Call& call) {
    for (const Creature& creature : call.account.creatures) call.reply["m"].push_back(block::creature(creature));
}

void getUnits(Call& call) {
    call.reply["mu"] = call.account.units;
}

void setUnit(Call& call) {
    // Never empty: the home screen and the battle need a leader.
    const std::vector<int> members = call.args.numbers("mobs", 1, common::kUnitSize);
    for (const int id : members) {
        // With members 4, 7, 4 the count for 4 is 2, and the call is refused.
        require(std::ranges::count(members, call.account.creature(id).id) == 1, "a member is named twice");
    }
    // The client counts units from 1 and the account from 0, so unit 1 is stored at index 0.
    call.account.units.at(call.args.number("unit", 1, common::kUnitCount) - 1) = members;
    getUnits(call);
}

void setLock(Call& call) {
    Creature& creature = call.account.creature(call.args.number("mob"));
    creature.locked = call.args.number("lock", 0, 1) == 1;
    call.reportChanges(creature);
}

void sell(Call& call) {
    // The price comes from the rarity of the species alone; level and skills add nothing.
    for (const Creature& sold : call.account.consume(call.args.numbers("mobs", 1, common::kMaxCreaturesSold))) {
        credit(call.account.money, common::salePrice(call.tables.species.at(sold.species).rarity));
    }
    call.reportChanges();
}

}  // namespace

std::vector<Operation> creatureOperations() {
    return {{"/mob/get", getCreatures},
            {"/unit/get", getUnits},
            {"/unit/set_unit", setUnit},
            {"/mob/set_lock", setLock},
            {"/mob/sell", sell}};
}

}  // namespace server
