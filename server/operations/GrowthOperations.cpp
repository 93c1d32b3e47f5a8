/*
 * Makes one creature, the base, stronger at the cost of other creatures or items: fusion adds
 * experience, evolution changes the species, a limit break raises the level cap and an over-clock
 * raises a count. The client names the base and the materials by id, and the handlers change the
 * base in place in the account. Fusion alone costs money; the other three need a rank.
 */
#include <algorithm>

#include "common/Growth.h"
#include "common/Prices.h"
#include "common/Selections.h"
#include "server/api/Call.h"
#include "server/api/Operation.h"

namespace server {
namespace {

/// Experience creatures evolve at any level, and come out at this one.
constexpr int kEvolvedFodderLevel = 30;

/// Take the materials first: that moves the creatures, and a base that was among them is then no longer found.
Creature& baseOf(Call& call) {
    return call.account.creature(call.args.number("base"));
}

const Species& speciesOf(const Call& call, const Creature& creature) {
    return call.tables.species.at(creature.species);
}

// Guards fusion, limit breaks and over-clocks. Evolution does not go through here, so a material
// may still evolve.
const Species& growingSpeciesOf(const Call& call, const Creature& base) {
    require(!speciesOf(call, base).isMaterial(), "a material cannot grow");
    return speciesOf(call, base);
}

bool ownsAnyOf(const Account& account, const std::vector<int>& ids) {
    return std::ranges::find_first_of(account.creatures, ids, {}, &Creature::id) != account.creatures.end();
}

void fuse(Call& call) {
    const auto ids = call.args.numbers("mobs", 1, common::kMaxFusionMaterials);
    // The lesson goes on only after a fusion that succeeds, so its repeat is told what the first time did.
    if (call.repeats(counter::Fused) && !ownsAnyOf(call.account, ids)) return call.reportChanges(baseOf(call));
    const auto materials = call.account.consume(ids);
    Creature& base = baseOf(call);
    const Species& species = growingSpeciesOf(call, base);
    // The cap rises with limit breaks, so a base that is refused here can grow again after one.
    const int cap = common::levelCap(base.limitBreaks);
    require(base.level < cap, "the base is at its cap");
    // Priced by the level before the fusion and by the number of materials.
    pay(call.account.money, common::fusionCost(base.level, static_cast<int>(materials.size())));

    // A share comes from the material's own growth, level and experience, with a flag that tells
    // whether its element is the base's.
    std::vector<common::FusionMaterial> shares;
    for (const Creature& material : materials) {
        const Species& kind = speciesOf(call, material);
        shares.push_back(
            {common::materialExp(kind.growth, material.level, material.exp), kind.element == species.element});
    }
    // Starts from the old level and experience and is given the cap; level and exp belong together
    // and are both written back.
    const auto reached = common::gainExp(species.growth, {base.level, base.exp}, common::fusionGain(shares), cap);
    base.level = reached.level;
    base.exp = reached.exp;
    call.earn(counter::Fused);
    call.reportChanges(base);
}

// A route fits only if its start, its goal and its whole list of materials match. Order is free
// but counts are not: a route that asks for 5, 5, 9 accepts 9, 5, 5 and refuses 5, 9 and 5, 9, 9.
void requireRoute(const Tables& tables, int from, int to, const std::vector<Creature>& materials) {
    std::vector<int> given;
    for (const Creature& material : materials) given.push_back(material.species);
    const auto fits = [&](const Evolution& route) {
        return route.from == from && route.to == to && std::ranges::is_permutation(route.materials, given);
    };
    require(std::ranges::any_of(tables.evolutions, fits), "no such evolution");
}

void evolve(Call& call) {
    call.account.requireRank(rank::kEvolution);
    const auto materials = call.account.consume(call.args.numbers("mobs", 1, common::kMaxEvolutionMaterials));
    Creature& base = baseOf(call);
    const Species& from = speciesOf(call, base);
    const Species& to = requireRow(call.tables.species, call.args.number("to"));
    requireRoute(call.tables, from.id, to.id, materials);
    const bool isFodder = from.classType == Species::kExperienceClass;
    // Other creatures must have reached the level cap that belongs to all the limit breaks of
    // their rarity.
    require(isFodder || base.level >= common::levelCap(common::maxLimitBreaks(from.rarity)), "the level is too low");

    // from and to are rows of the tables, not parts of the base, so from still means the old
    // species after this line.
    base.species = to.id;
    base.level = isFodder ? kEvolvedFodderLevel : 1;
    base.exp = 0;
    base.overClocks = 0;
    // Limit breaks carry over as far as the new rarity allows: 4 become 3 where the maximum is 3.
    base.limitBreaks = std::min(base.limitBreaks, common::maxLimitBreaks(to.rarity));
    // Done before the cut to the slots, so that a skill that must go does not push out one that
    // may stay. With 3 slots and skills 1, 2, 3, 4, of which 2 is not allowed, 1, 3 and 4 remain.
    std::erase_if(base.skills, [&](const SkillSlot& slot) { return !to.mayCarry(slot.id); });
    if (std::ssize(base.skills) > to.slots) base.skills.resize(to.slots);
    call.account.history.insert(to.id);
    call.reportChanges(base);
}

void breakLimit(Call& call) {
    call.account.requireRank(rank::kLimitBreak);
    Creature& base = baseOf(call);
    // One call pays with one kind of item, the one for the present count, so it may not pass the
    // next stop. With 2 breaks, a stop at 4 and a maximum of 3, only a count of 1 is accepted. At
    // the maximum the range runs from 1 to 0 and holds no number.
    const int stop =
        std::min(common::limitBreakStop(base.limitBreaks), common::maxLimitBreaks(growingSpeciesOf(call, base).rarity));
    const int steps = call.args.number("count", 1, stop - base.limitBreaks);
    take(call.account.items, common::limitBreakItem(base.limitBreaks), steps);
    base.limitBreaks += steps;
    call.reportChanges(base);
}

void overClock(Call& call) {
    call.account.requireRank(rank::kOverClock);
    // A copy, so that the material outlives the list it is taken from.
    const Creature material = call.account.consume({call.args.number("mob")}).front();
    Creature& base = baseOf(call);
    // This call also refuses a base that is itself a material.
    const bool isTwin = material.species == growingSpeciesOf(call, base).id;
    require(isTwin || speciesOf(call, material).classType == Species::kAlmightyClass, "the material does not fit");
    require(base.overClocks < common::kMaxOverClocks, "the base is fully over-clocked");
    ++base.overClocks;
    call.reportChanges(base);
}

}  // namespace

std::vector<Operation> growthOperations() {
    return {{"/action/mix", fuse},
            {"/action/evo", evolve},
            {"/action/unlimit", breakLimit},
            {"/action/spec_up", overClock}};
}

}  // namespace server
