/*
 * Puts the current clock value before an event and appends both as one line to a file.
 */
#include "platform/device/EventLog.h"

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace engine {

void appendToEventLog(const std::string& event) {
    // 1 << 20 is 1,048,576 bytes.
    constexpr std::uintmax_t kFullBytes = 1 << 20;
    Files::append(Files::getWritablePath() + "events.log", fmt::format("{} {}\n", Clock::now(), event), kFullBytes);
}

}  // namespace engine
