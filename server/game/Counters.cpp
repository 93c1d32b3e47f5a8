#include "server/game/Counters.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/Growth.h"
#include "common/Selections.h"

namespace server::counter {
namespace {

constexpr std::array kClientTotals = {2, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 30, 31, 41, 42, 51, 91};
constexpr std::array kClientDailies = {212, 213, 215, 217, 219, 220, 221, 230, 231, 242, 252};
constexpr int kDailySales = 219;

bool isEventWins(int key) {
    return key >= kFirstEventId && key <= kLastEventQuest;
}

bool isDaily(int key) {
    return std::ranges::count(kClientDailies, key) > 0 || (key > kShopOffset && !isEventWins(key));
}

/// The highest value that a client may give a counter that now stands at `stored`.
int ceiling(int key, int stored) {
    if (std::ranges::count(kClientTotals, key) > 0 || isEventWins(key)) return Account::kMaxBalance;
    // One step at a time, so that a count left over from yesterday cannot complete today's missions.
    if (std::ranges::count(kClientDailies, key) > 0)
        return stored + (key == kDailySales ? common::kMaxCreaturesSold : 1);
    return stored;
}

}  // namespace

void acceptFromClient(Account& account, int key, int value) {
    const int stored = countOf(account.counters, key);
    const bool isFreeStep = key == kTutorial && (value == Registered || value == Finished);
    const int accepted = isFreeStep ? value : std::min(value, ceiling(key, stored));
    if (accepted > stored) account.counters[key] = accepted;
}

void turnDay(Account& account, int now) {
    const int today = common::gameDay(now);
    if (std::exchange(account.day, today) == today) return;
    // The zeros stay, as the client only merges what it is sent.
    for (auto& [key, value] : account.counters) {
        if (isDaily(key)) value = 0;
    }
    std::erase_if(account.missionSteps, [](const auto& entry) { return entry.first >= kFirstDailyMission; });
    std::erase_if(account.guestRest, [now](const auto& entry) { return entry.second <= now; });
}

}  // namespace server::counter
