/*
 * Turns each attribution call into one line of text for appendToEventLog. No state is kept between
 * calls, so pause and resume only leave a mark and hold no events back.
 */
#include "platform/device/Attribution.h"

#include <fmt/core.h>

#include "platform/device/EventLog.h"

namespace engine {

void Attribution::start(const std::string& /*appToken*/, Environment) {
    appendToEventLog("attribution start production");
}

void Attribution::pause() {
    appendToEventLog("attribution pause");
}

void Attribution::resume() {
    appendToEventLog("attribution resume");
}

void Attribution::trackEvent(const std::string& eventToken) {
    appendToEventLog("attribution event " + eventToken);
}

void Attribution::trackEvent(const std::string& eventToken, double revenue, const std::string& currency) {
    // Reads, for instance, "attribution event abc 4.99 EUR".
    appendToEventLog(fmt::format("attribution event {} {} {}", eventToken, revenue, currency));
}

}  // namespace engine
