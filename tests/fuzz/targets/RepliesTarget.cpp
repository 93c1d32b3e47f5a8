// API replies into the records. A step is an operation's path and the reply that it gets.

#include <nlohmann/json.hpp>

#include "Classes/model/ZqData.h"
#include "tests/fuzz/harness/Device.h"
#include "tests/fuzz/harness/FuzzTarget.h"
#include "tests/fuzz/harness/Operations.h"
#include "tests/fuzz/harness/Reading.h"

namespace fuzz {
namespace {

/// The rows of a list are all alike, and every one makes an input slower.
Step shortened(const Step& step) {
    constexpr std::size_t kRowsKept = 4;
    nlohmann::json reply = nlohmann::json::parse(step.text);
    for (nlohmann::json& block : reply) {
        if (block.is_array() && block.size() > kRowsKept) block.erase(block.begin() + kRowsKept, block.end());
    }
    return {step.label, reply.dump()};
}

class RepliesTarget final : public Target {
public:
    std::vector<std::string> seeds() override {
        std::map<std::string, std::string> lines;
        for (const Operations::Errand& errand : Operations::record(device_)) {
            for (const Step& reply : errand.replies) lines[reply.label] = shortened(reply).line();
        }
        std::vector<std::string> seeds;
        for (const auto& [path, line] : lines) seeds.push_back(line);
        // What a battle makes of these shows only in one.
        for (const char* path : {"/master/mob", "/master/skill", "/friend/get_guest"}) {
            seeds.push_back(lines.at(path) + lines.at("/quest/start_s"));
        }
        return seeds;
    }

    void run(std::string_view input) override {
        device_.reset();
        Operations operations;
        for (const Step& step : parseScript(input)) {
            device_.setServer([reply = step.text](const std::string&, const std::string&) { return reply; });
            operations.run(step.label);
            if (ZqData::getInstance()->titleReturns > 0) return;
            readGameState();
            if (Scene* battle = operations.takeBattle()) return Device::fight(battle);
        }
    }

private:
    Device device_;
};

}  // namespace

std::unique_ptr<Target> makeRepliesTarget() {
    return std::make_unique<RepliesTarget>();
}

}  // namespace fuzz
