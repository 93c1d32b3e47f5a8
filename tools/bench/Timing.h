#pragma once

#include <algorithm>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <vector>

namespace bench {

/// Milliseconds on the clock, and on processors. The figures come from the first; the second hardly depends on what
/// else the machine is doing, and is the one to watch while profiling.
struct Cost {
    double clock = 0;
    double processor = 0;

    Cost& operator+=(const Cost& more) { return *this = {clock + more.clock, processor + more.processor}; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Cost, clock, processor)

/// Runs from its making.
class Stopwatch final {
public:
    /// Whose processor time counts. A software renderer draws on threads of its own.
    enum class Of : clockid_t { Thread = CLOCK_THREAD_CPUTIME_ID, Process = CLOCK_PROCESS_CPUTIME_ID };

    explicit Stopwatch(Of whose = Of::Thread) : whose_(static_cast<clockid_t>(whose)) {}
    Cost read() const { return {now(CLOCK_MONOTONIC) - start_.clock, now(whose_) - start_.processor}; }

private:
    static double now(clockid_t clock) {
        timespec time{};
        clock_gettime(clock, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    }

    clockid_t whose_;
    Cost start_{now(CLOCK_MONOTONIC), now(whose_)};
};

/// The least cost that this share of the samples does not exceed, for clock and processors each.
inline Cost percentile(std::vector<Cost> samples, double share) {
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size()))) - 1;
    const auto pick = [&](double Cost::*field) {
        std::ranges::sort(samples, {}, field);
        return samples.at(rank).*field;
    };
    return {pick(&Cost::clock), pick(&Cost::processor)};
}

inline Cost median(const std::vector<Cost>& samples) {
    return percentile(samples, 0.5);
}

inline Cost mean(const std::vector<Cost>& samples) {
    Cost sum;
    for (const Cost& sample : samples) sum += sample;
    return {sum.clock / static_cast<double>(samples.size()), sum.processor / static_cast<double>(samples.size())};
}

}  // namespace bench
