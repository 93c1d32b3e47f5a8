#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "server/content/Tables.h"

namespace server {

/// The ranks that open parts of the game.
namespace rank {
inline constexpr int kLimitBreak = 3;
inline constexpr int kMarketBuying = 3;
inline constexpr int kEvolution = 5;
inline constexpr int kSkillMaking = 5;
inline constexpr int kMarketSelling = 5;
inline constexpr int kOverClock = 10;
}  // namespace rank

struct SkillSlot {
    bool operator==(const SkillSlot&) const = default;

    int id = 0;
    int level = 1;
};

struct Creature {
    /// With the skills that its species is born with.
    static Creature born(const Species& species, int level);
    bool operator==(const Creature&) const = default;

    int id = 0;
    int species = 0;
    int level = 1;
    int exp = 0;
    int limitBreaks = 0;
    int overClocks = 0;
    bool locked = false;
    std::vector<SkillSlot> skills;
};

/// A quest that was started and has no result yet. It outlasts logins, since the client resumes its battle.
struct Run {
    int quest = 0;  ///< 0 for none.
    std::vector<Reward> drops;
    std::string room;   ///< Empty in single play.
    bool isOwn = true;  ///< False in another player's room.
    std::string guest;
};

/// Counts by id. A stack that is used up is erased.
using Stacks = std::map<int, int>;

/// All that belongs to one player. A method that finds a rule broken throws Refusal.
struct Account {
    static constexpr int kMaxBalance = 999'999'999;
    static constexpr int kMaxStack = 9999;

    Creature& creature(int creatureId);
    const Creature& leader() const;
    Creature& adopt(Creature creature);
    /// Removes creatures that are all different, unlocked and in no unit, and returns them in the order asked for.
    std::vector<Creature> consume(const std::vector<int>& creatureIds);

    /// What does not fit under a cap is lost, so check hasRoomFor() first where the player pays.
    void receive(const Reward& reward, const Tables& tables);
    bool hasRoomFor(const Reward& reward) const;

    void requireRank(int needed) const;
    void gainRankExp(int gain, int now);

    /// Adds the points that have come back since `staminaTime`.
    void settleStamina(int now);
    void spendStamina(int points, int now);
    void refillStamina(int now);

    std::string id;
    std::string name;
    std::string message;
    std::string restoreId;
    bool hasPassword = false;
    int createdAt = 0;

    int rank = 1;
    int rankExp = 0;
    int stamina = 0;
    int staminaTime = 0;
    int money = 0;
    int premium = 0;
    int friendPoints = 0;
    int questProgress = 0;
    int boxSize = 0;

    std::vector<Creature> creatures;
    int lastCreatureId = 0;
    std::set<int> history;  ///< Every species ever owned.
    std::vector<std::vector<int>> units;
    int lastUnit = 0;  ///< The one last taken on a quest: its leader is what others see.
    Stacks items;
    Stacks skills;

    std::map<int, int> counters;
    int day = 0;       ///< The game day of the daily counters and missions.
    int bonusDay = 0;  ///< The game day of the last login bonus.
    std::map<int, int> missionSteps;
    std::set<int> openedNotices;
    std::map<std::string, int> guestRest;  ///< When each friend can be a guest again.

    std::map<int, int> roomSeeds;  ///< By quest: the luck of the next room that the player hosts.
    std::string seat;              ///< The room that the player last entered; it holds no seat in any other.
    Run run;
    std::vector<int> lastCatch;  ///< The creatures that the last quest result, or the trial gacha, added.
    int trialSpecies = 0;
    bool trialTaken = false;
};

/// Takes from a balance that must cover it.
void pay(int& balance, long long price);
/// Adds to a balance, up to Account::kMaxBalance.
void credit(int& balance, long long amount);
/// Takes from a stack that must cover it.
void take(Stacks& stacks, int id, int count);
/// The entry of a map of counts, or 0.
int countOf(const std::map<int, int>& counts, int id);

}  // namespace server
