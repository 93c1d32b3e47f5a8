#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/fuzz/harness/Script.h"

namespace engine {
class Scene;
}

namespace fuzz {

class Device;

/// Starts the client's operations by their paths, with arguments from the hero's belongings and from earlier results,
/// and reads of each result what a screen would.
class Operations final {
public:
    Operations();
    ~Operations();

    /// Runs the operation to its end; an unknown path does nothing.
    void run(const std::string& path);
    /// The battle that the last "/quest/start_s" has set up, once; else null.
    engine::Scene* takeBattle();

    /// Operations that succeed in this order, with their requests and their replies as scripts.
    struct Errand {
        Script requests;
        Script replies;
    };
    /// Runs every operation against the device's world.
    static std::vector<Errand> record(Device& device);

    struct Memory;

private:
    std::unique_ptr<Memory> memory_;
};

}  // namespace fuzz
