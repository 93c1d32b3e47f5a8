#pragma once

#include <string>

namespace engine {

/// Appends a line with the device time to "events.log" in the writable directory, the only place where analytics and
/// attribution events go. A full log is kept as "events.log.1", in place of the one before.
void appendToEventLog(const std::string& event);

}  // namespace engine
