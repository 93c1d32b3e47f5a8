/*
 * Answers questions about loaded entries from their own fields alone, changing nothing.
 */
#include "server/content/Tables.h"

#include <algorithm>

namespace server {
namespace {

constexpr int kSecondsPerHour = 3600;
/// Monday, 5 January 1970, 04:00 in Japan.
constexpr int kFirstMonday = (4 * 24 - 5) * kSecondsPerHour;

}  // namespace

bool Species::mayCarry(int skill) const {
    return allowedSkills.empty() || std::ranges::count(allowedSkills, skill) > 0;
}

Schedule::Window Schedule::around(int now) const {
    const int period = everyHours * kSecondsPerHour;
    const int length = forHours * kSecondsPerHour;
    // The second modulo lifts a negative remainder, for a time before the first window, into 0 to
    // period - 1.
    const int sinceStart = ((now - kFirstMonday - fromHour * kSecondsPerHour) % period + period) % period;
    // Open 2 hours in every 24, at hour 3: the next start is 21 hours ahead.
    const int start = now - sinceStart + (sinceStart < length ? 0 : period);
    return {start, start + length};
}

}  // namespace server
