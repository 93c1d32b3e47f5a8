/*
 * Lists a player's items, skills and skill slots, makes skills out of items, and sets, upgrades or
 * removes the skills of a creature. Making a skill uses up a base item, options and money, and
 * adds the result to the account's stack of skills. Setting and upgrading each take one from that
 * stack, so skills move from items to the stack and from there to a creature.
 */
#include <algorithm>

#include "common/Growth.h"
#include "common/Prices.h"
#include "common/Selections.h"
#include "server/api/Blocks.h"
#include "server/api/Call.h"
#include "server/api/Operation.h"

namespace server {
namespace {

void getItems(Call& call) {
    call.reply["i"] = block::stacks(call.account.items);
}

void getSkills(Call& call) {
    call.reply["s"] = block::stacks(call.account.skills);
}

// The slots of all creatures go into one flat list.
void getSlots(Call& call) {
    Json& list = call.reply["ms"] = Json::array();
    for (const Creature& creature : call.account.creatures) {
        for (const Json& slot : block::skillSlots(creature)) list.push_back(slot);
    }
}

/// One of the recipes that use the most of the options.
int chooseSkill(Call& call, int base, std::vector<int> options) {
    // std::ranges::includes needs both sides sorted, so the options are sorted here and each
    // recipe's must already be so in the tables. Duplicates count: a recipe that asks for an
    // option twice needs it given twice.
    std::ranges::sort(options);
    std::map<size_t, std::vector<int>> skillsByOptionCount;
    for (const Recipe& recipe : call.tables.recipes) {
        if (recipe.base == base && std::ranges::includes(options, recipe.options)) {
            skillsByOptionCount[recipe.options.size()].push_back(recipe.skill);
        }
    }
    require(!skillsByOptionCount.empty(), "no recipe fits");
    // The map is ordered by number of options, so its last entry holds the largest recipes. Given
    // options 3, 5 and 8, recipes for {3}, {3, 8} and {5, 8} all fit, and the dice choose between
    // the last two.
    const std::vector<int>& best = skillsByOptionCount.rbegin()->second;
    return best[call.world.dice.roll(static_cast<int>(best.size()))];
}

void make(Call& call) {
    Account& account = call.account;
    account.requireRank(rank::kSkillMaking);
    const Item& base = requireRow(call.tables.items, call.args.number("base"));
    const std::vector<int> options = call.args.numbers("item", 0, common::kMaxRecipeOptions);
    // The base and every option given are used up, including options that the chosen recipe does
    // not ask for. An option named twice is taken twice.
    take(account.items, base.id, 1);
    for (const int option : options) {
        require(requireRow(call.tables.items, option).use == Item::Use::SkillOption, "the item is no option");
        take(account.items, option, 1);
    }
    pay(account.money, common::skillMakingCost(base.rarity));

    // The dice are rolled once and the result kept, so the room is checked for the very skill that
    // is then received.
    const Reward made{Reward::Kind::Skill, chooseSkill(call, base.id, options), 1};
    require(account.hasRoomFor(made), "the stack is full");
    account.receive(made, call.tables);
    call.reportChanges();
    call.reply["s"] = block::stack(made.id, account.skills.at(made.id));
}

void setSkill(Call& call) {
    Creature& creature = call.account.creature(call.args.number("mob"));
    const Species& species = call.tables.species.at(creature.species);
    const int skill = call.args.number("skill");
    require(species.mayCarry(skill), "the species cannot carry the skill");
    require(std::ssize(creature.skills) < species.slots, "no slot is free");
    require(std::ranges::count(creature.skills, skill, &SkillSlot::id) == 0, "the skill is already set");
    // One skill leaves the stack and starts in the slot at level 1.
    take(call.account.skills, skill, 1);
    creature.skills.push_back({skill, 1});
    call.reportChanges(creature);
}

// The iterator points into the creature's own skills, so callers can change or erase the slot
// through it, but it must not be kept once that vector changes.
auto namedSlot(const Call& call, Creature& creature) {
    const auto slot = std::ranges::find(creature.skills, call.args.number("skill"), &SkillSlot::id);
    require(slot != creature.skills.end(), "the skill is not set");
    return slot;
}

void upgradeSkill(Call& call) {
    Creature& creature = call.account.creature(call.args.number("mob"));
    SkillSlot& slot = *namedSlot(call, creature);
    require(slot.level < common::kMaxSkillLevel, "the skill is at its highest level");
    // Each level costs one more of the same skill: going from level 1 to 4 takes three.
    take(call.account.skills, slot.id, 1);
    ++slot.level;
    call.reportChanges(creature);
}

void forgetSkill(Call& call) {
    Creature& creature = call.account.creature(call.args.number("mob"));
    // The skill is gone with its levels; nothing returns to the stack.
    creature.skills.erase(namedSlot(call, creature));
    call.reportChanges(creature);
}

}  // namespace

std::vector<Operation> skillOperations() {
    return {{"/item/get", getItems},        {"/skill/get", getSkills},    {"/mob/get_skill", getSlots},
            {"/skill/make", make},          {"/mob/set_skill", setSkill}, {"/mob/upd_skill", upgradeSkill},
            {"/mob/del_skill", forgetSkill}};
}

}  // namespace server
