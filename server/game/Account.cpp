/*
 * Keeps the rules of one player's account: creatures, stacks, balances, rank and stamina. Changes
 * are made in memory, and the caller saves them. Stamina has no timer: settleStamina() works out
 * from staminaTime what has come back, so it has to run before stamina is read or spent. Broken
 * rules end in require(), which throws.
 */
#include "server/game/Account.h"

#include <algorithm>

#include "common/Growth.h"
#include "server/game/Refusal.h"

namespace server {
namespace {

constexpr int kMaxRank = 999;
/// Draws and presents may overfill the box, but not without end.
constexpr int kMaxCreatures = 1000;

/// The result screen announces what a rank opens only when the player stands exactly on it.
bool opensSomething(int reached) {
    return reached == rank::kLimitBreak || reached == rank::kEvolution || reached == rank::kOverClock;
}

// Caps the stack and drops the excess: 9990 plus 20 gives 9999. A count of 0 or less does nothing,
// so no empty stack appears.
void stack(Stacks& stacks, int id, int count) {
    if (count > 0) stacks[id] = std::min(countOf(stacks, id) + count, Account::kMaxStack);
}

}  // namespace

Creature Creature::born(const Species& species, int level) {
    Creature creature;
    creature.species = species.id;
    creature.level = level;
    for (const int skill : species.bornWith) creature.skills.push_back({skill, 1});
    return creature;
}

// The reference points into the vector, so it does not outlast a later adopt() or consume().
Creature& Account::creature(int creatureId) {
    const auto found = std::ranges::find(creatures, creatureId, &Creature::id);
    require(found != creatures.end(), "the creature is not the player's");
    return *found;
}

const Creature& Account::leader() const {
    // No unit is empty, and no member of one can be consumed.
    return *std::ranges::find(creatures, units.at(lastUnit).at(0), &Creature::id);
}

Creature& Account::adopt(Creature creature) {
    // Overwrites whatever id came in. The counter does not go down when creatures are consumed, so
    // their ids are not given out again.
    creature.id = ++lastCreatureId;
    history.insert(creature.species);
    return creatures.emplace_back(std::move(creature));
}

std::vector<Creature> Account::consume(const std::vector<int>& creatureIds) {
    std::vector<Creature> consumed;
    for (const int creatureId : creatureIds) {
        // Copied before the erase below. An id given twice fails here the second time, as its
        // creature is already gone.
        consumed.push_back(creature(creatureId));
        require(!consumed.back().locked, "the creature is locked");
        for (const auto& unit : units) require(std::ranges::count(unit, creatureId) == 0, "the creature is in a unit");
        std::erase(creatures, consumed.back());
    }
    return consumed;
}

void Account::receive(const Reward& reward, const Tables& tables) {
    switch (reward.kind) {
        // For a creature the amount is its level, not a number of creatures.
        case Reward::Kind::Creature: adopt(Creature::born(tables.species.at(reward.id), reward.amount)); break;
        case Reward::Kind::Item: stack(items, reward.id, reward.amount); break;
        case Reward::Kind::Skill: stack(skills, reward.id, reward.amount); break;
        case Reward::Kind::Gold: credit(money, reward.amount); break;
        case Reward::Kind::Premium: credit(premium, reward.amount); break;
    }
}

bool Account::hasRoomFor(const Reward& reward) const {
    switch (reward.kind) {
        case Reward::Kind::Creature: return std::ssize(creatures) < kMaxCreatures;
        // Subtracting from the cap, instead of adding to the count, keeps a large amount from
        // overflowing.
        case Reward::Kind::Item: return reward.amount <= kMaxStack - countOf(items, reward.id);
        case Reward::Kind::Skill: return reward.amount <= kMaxStack - countOf(skills, reward.id);
        case Reward::Kind::Gold: return reward.amount <= kMaxBalance - money;
        case Reward::Kind::Premium: return reward.amount <= kMaxBalance - premium;
    }
    return false;
}

void Account::requireRank(int needed) const {
    require(rank >= needed, "the rank is too low");
}

void Account::gainRankExp(int gain, int now) {
    credit(rankExp, gain);
    // Stops at a rank that opens something, and the excess is then cut to one short of the next.
    // If ranks 2 and 3 cost 10 and 20, a gain of 100 from rank 2 with 0 exp ends at rank 3 with
    // 19.
    while (rank < kMaxRank && rankExp >= common::rankUpExp(rank)) {
        rankExp -= common::rankUpExp(rank++);
        refillStamina(now);
        if (opensSomething(rank)) break;
    }
    rankExp = std::min(rankExp, common::rankUpExp(rank) - 1);
}

void Account::settleStamina(int now) {
    const int missing = common::maxStamina(rank) - stamina;
    if (missing <= 0) return;
    // If the clock was set back, this makes the elapsed time 0 instead of negative.
    staminaTime = std::min(staminaTime, now);
    const int points = std::min((now - staminaTime) / common::kSecondsPerStamina, missing);
    stamina += points;
    // Moves on by whole points, so the remainder still counts. At 180 seconds a point, 400 seconds
    // give 2 points and leave 40 towards the next.
    staminaTime += points * common::kSecondsPerStamina;
}

void Account::spendStamina(int points, int now) {
    // Nothing was recovering while stamina was full, so the wait for the next point begins now.
    if (stamina >= common::maxStamina(rank)) staminaTime = now;
    pay(stamina, points);
}

void Account::refillStamina(int now) {
    stamina = std::max(stamina, common::maxStamina(rank));
    staminaTime = now;
}

void pay(int& balance, long long price) {
    require(price >= 0 && price <= balance, "the player cannot pay");
    balance -= static_cast<int>(price);
}

void credit(int& balance, long long amount) {
    balance = static_cast<int>(std::min<long long>(balance + amount, Account::kMaxBalance));
}

void take(Stacks& stacks, int id, int count) {
    require(count > 0 && count <= countOf(stacks, id), "the player has too few");
    if ((stacks[id] -= count) == 0) stacks.erase(id);
}

int countOf(const std::map<int, int>& counts, int id) {
    const auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

}  // namespace server
