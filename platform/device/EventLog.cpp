#include "platform/device/EventLog.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"

namespace engine {

void appendToEventLog(const std::string& event) {
    constexpr std::uintmax_t kFullBytes = 1 << 20;
    const std::string path = Files::getWritablePath() + "events.log";
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size >= kFullBytes) std::filesystem::rename(path, path + ".1", error);
    std::ofstream(path, std::ios::app) << Clock::now() << ' ' << event << '\n';
}

}  // namespace engine
