#pragma once

#include <optional>
#include <string>

#include "common/Paths.h"

namespace server {

/// What the command line says.
struct Options {
    std::string data;
    std::string settings = common::sourceDirectory() / "config/settings.json";
    std::string content = common::sourceDirectory() / "content";
    std::string resources = common::buildDirectory() / "resources";
    std::string listen = "127.0.0.1";
    // Those that are not given come from the settings.
    std::optional<int> apiPort;
    std::optional<int> lookupPort;
    std::optional<int> battlePort;
    bool control = false;
    /// What a guest seat of the battle server may send a second; nothing for the production rate.
    std::optional<double> relayRate;
};

/// Opens the data and the ports, prints the ports as one line of JSON, and serves until it is told to stop.
/// Throws when it cannot start.
void serve(const Options& options);

}  // namespace server
