#include "platform/action/Scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/action/Recipe.h"

namespace engine {

namespace {
struct Timer {
    const void* owner;
    std::string key;
    std::function<void()> function;
    double interval;
    double untilNext;
    int runsLeft;
};

std::vector<std::shared_ptr<Timer>>& timers() {
    static auto* list = new std::vector<std::shared_ptr<Timer>>;  // Never destroyed: a static may unschedule at exit.
    return *list;
}

Timer* find(const void* owner, const std::string& key) {
    const auto found = std::ranges::find_if(
        timers(), [&](const auto& timer) { return timer->runsLeft > 0 && timer->owner == owner && timer->key == key; });
    return found == timers().end() ? nullptr : found->get();
}
}  // namespace

void Scheduler::schedule(const void* owner, const std::string& key, std::function<void()> function, double interval,
                         int repeats, double delay) {
    unschedule(owner, key);
    timers().push_back(std::make_shared<Timer>(Timer{owner, key, std::move(function), interval, delay, repeats + 1}));
}

void Scheduler::unschedule(const void* owner, const std::string& key) {
    if (Timer* timer = find(owner, key)) timer->runsLeft = 0;
}

void Scheduler::advance(double seconds) {
    for (const auto& timer : std::vector(timers())) {
        timer->untilNext -= seconds;
        while (timer->runsLeft > 0 && hasReached(0, timer->untilNext)) {
            --timer->runsLeft;
            timer->untilNext += timer->interval;
            timer->function();
        }
    }
    std::erase_if(timers(), [](const auto& timer) { return timer->runsLeft <= 0; });
}

void Scheduler::clear() {
    timers().clear();
}

}  // namespace engine
