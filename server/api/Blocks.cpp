/*
 * Builds the JSON records of the replies out of accounts, creatures, rewards and encounters. The
 * small builders are nested in the larger ones: waves() scales every foe through enemy() and
 * share(), and whatever carries a reward takes its kind from dropKind(). Nothing here changes its
 * input or keeps state. Lookups in the tables use at(), so an id that they lack throws instead of
 * yielding an empty record.
 */
#include "server/api/Blocks.h"

#include <algorithm>

#include "common/Growth.h"

namespace server::block {
namespace {

/// Stands for a password that is set. The screen only counts its characters.
constexpr const char* kPasswordFiller = "******";

/// A creature comes in one of three eggs, by its rarity.
int dropKind(const Reward& reward, const Tables& tables) {
    // Comes before the species lookup, so that an empty reward need not name a species that
    // exists.
    if (reward.amount == 0) return 0;
    // The other kinds go out as their enum values, so renumbering the enum changes the wire
    // format.
    if (reward.kind != Reward::Kind::Creature) return static_cast<int>(reward.kind);
    // Rarities 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give 3. The minimum keeps a rarity of 7,
    // which would give 4, at 3.
    return std::min((tables.species.at(reward.id).rarity + 1) / 2, 3);
}

int share(int whole, int percent) {
    // The product is formed as a long long, because 2000000000 at 150 percent does not fit an int
    // on the way. The division rounds down, and the result is capped before it is narrowed.
    return static_cast<int>(std::min<long long>(1LL * whole * percent / 100, Account::kMaxBalance));
}

Json move(const Enemy::Move& move) {
    return object({{"i", move.skill}, {"p", move.chance}});
}

Json enemy(const Enemy& enemy, const Strength& strength) {
    Json moves = Json::array();
    // The unqualified move is the function above, which makes a record. Only std::move moves a
    // value.
    for (const Enemy::Move& entry : enemy.moves) moves.push_back(move(entry));
    // The hit points are kept at 1 or more, since rounding down can reach 0: 30 at 3 percent is 90
    // / 100.
    Json json = object({{"i", enemy.species},
                        {"h", std::max(share(strength.hp, enemy.percent.hp), 1)},
                        {"a", share(strength.attack, enemy.percent.attack)},
                        {"d", share(strength.defence, enemy.percent.defence)},
                        {"sp", 0},
                        {"r", enemy.every},
                        {"t", enemy.aim},
                        {"b", enemy.boss}});
    json.get_ref<Json::object_t&>().emplace("s", std::move(moves));
    if (enemy.rescue) json["s2"] = move(*enemy.rescue);
    return json;
}

}  // namespace

Json player(const Account& account) {
    // Of the password only its being set leaves the server, as the filler or an empty text.
    return object({{"i", account.id},
                   {"n", account.name},
                   {"r", account.rank},
                   {"e", account.rankExp},
                   {"s", account.stamina},
                   {"st", account.staminaTime},
                   {"m", account.money},
                   {"p", account.premium},
                   {"q", account.questProgress},
                   {"mm", account.boxSize},
                   {"fp", account.friendPoints},
                   {"cm", account.message},
                   {"si", account.id},
                   {"ck", account.restoreId},
                   {"cp", account.hasPassword ? kPasswordFiller : ""}});
}

Json creature(const Creature& creature) {
    return object({{"x", creature.id},
                   {"i", creature.species},
                   {"v", creature.level},
                   {"mv", creature.limitBreaks},
                   {"e", creature.exp},
                   {"c", creature.overClocks},
                   {"k", creature.locked ? 1 : 0}});
}

Json creatureWithSkills(const Creature& owned) {
    Json json = creature(owned);
    json["ms"] = skillSlots(owned);
    return json;
}

Json skillSlots(const Creature& creature) {
    Json slots = Json::array();
    for (const SkillSlot& slot : creature.skills)
        slots.push_back(object({{"x", creature.id}, {"i", slot.id}, {"v", slot.level}}));
    // Every slot repeats the id of its creature under "x", so a slot can be matched to its owner
    // outside the creature's own record.
    return slots;
}

Json stack(int id, int count) {
    return object({{"i", id}, {"c", count}});
}

Json stacks(const Stacks& stacks) {
    Json list = Json::array();
    for (const auto& [id, count] : stacks) list.push_back(stack(id, count));
    return list;
}

Json reward(const Reward& reward, const Tables& tables) {
    return object({{"t", dropKind(reward, tables)}, {"k", reward.id}, {"v", reward.amount}});
}

Json rewards(const std::vector<Reward>& rewards, const Tables& tables) {
    Json list = Json::array();
    for (const Reward& entry : rewards) list.push_back(reward(entry, tables));
    return list;
}

Json notices(const Account& account, const Tables& tables) {
    Json list = Json::array();
    for (const auto& [id, notice] : tables.notices) {
        // The client never reports reading a notice without a present, which would stay unread for ever.
        const bool opened = !notice.present || account.openedNotices.contains(id);
        Json json = {
            {"i", id}, {"t", notice.title}, {"u", notice.page}, {"st", account.createdAt}, {"o", opened ? 1 : 0}};
        if (notice.present) json["r"] = reward(*notice.present, tables);
        list.push_back(std::move(json));
    }
    return list;
}

Json waves(const Encounter& encounter, const Tables& tables) {
    // All waves share the strength of the quest. The foes differ by the percentages of their own
    // enemy entry.
    const Strength& strength = tables.quests.at(encounter.quest).strength;
    Json waves = Json::array();
    int number = 0;
    for (const auto& foes : encounter.waves) {
        Json wave = Json::array();
        for (const Encounter::Foe& foe : foes) {
            Json json = enemy(tables.enemies.at(foe.enemy), strength);
            // "g" is the wave, from 1, because the wave is appended only after its foes are done.
            // "o" runs on across waves: waves of two and three foes get "g" 1, 1, 2, 2, 2 and "o"
            // 1 to 5. update() overwrites, so these letters must stay distinct from those that
            // enemy() uses.
            json.update({{"g", waves.size() + 1}, {"o", ++number}, {"p", dropKind(foe.drop, tables)}});
            wave.push_back(std::move(json));
        }
        waves.push_back(std::move(wave));
    }
    return waves;
}

int endOfLastingOffer(int now) {
    constexpr int kYear = 365 * common::kSecondsPerDay;
    // The minimum is taken before the year is added, so the sum cannot overflow. A time within a
    // year of the largest int yields exactly that int.
    return std::min(now, std::numeric_limits<int>::max() - kYear) + kYear;
}

}  // namespace server::block
