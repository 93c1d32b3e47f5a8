#pragma once

#include <string>

namespace engine {

/// The attribution service. Sessions and events go to the local event log; nothing leaves the machine.
class Attribution final {
public:
    enum class Environment { Production };

    Attribution() = delete;

    static void start(const std::string& appToken, Environment environment);
    static void pause();
    static void resume();
    static void trackEvent(const std::string& eventToken);
    static void trackEvent(const std::string& eventToken, double revenue, const std::string& currency);
};

}  // namespace engine
