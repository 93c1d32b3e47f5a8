/*
 * Decides what each enemy of a quest will drop, before any is fought. roll() copies the quest's
 * waves in order with one roll per enemy, and drops() flattens them, leaving out foes without a
 * drop.
 */
#include "server/game/Encounter.h"

#include "server/game/Dice.h"

namespace server {
namespace {

Reward rollDrop(const std::vector<Loot>& table, const Enemy& enemy, Dice& dice) {
    int roll = dice.roll(100);
    for (const Loot& loot : table) {
        // Chances are slices of 0 to 99. With chances 20 and 30, a roll of 35 becomes 15, then
        // -15, and takes the second; 50 or more takes none.
        if ((roll -= loot.chance) >= 0) continue;
        Reward drop = loot.reward;
        if (drop.kind == Reward::Kind::Creature && drop.id == 0) drop.id = enemy.species;
        return drop;
    }
    return {};
}

}  // namespace

Encounter Encounter::roll(const Quest& quest, const Tables& tables, Dice& dice) {
    Encounter encounter{quest.id, {}};
    for (const std::vector<int>& wave : quest.waves) {
        std::vector<Foe>& foes = encounter.waves.emplace_back();
        for (const int id : wave) {
            const Enemy& enemy = tables.enemies.at(id);
            foes.push_back({id, rollDrop(enemy.boss > 0 ? quest.bossLoot : quest.loot, enemy, dice)});
        }
    }
    return encounter;
}

std::vector<Reward> Encounter::drops() const {
    std::vector<Reward> drops;
    for (const std::vector<Foe>& wave : waves) {
        for (const Foe& foe : wave) {
            if (foe.drop.amount > 0) drops.push_back(foe.drop);
        }
    }
    return drops;
}

}  // namespace server
