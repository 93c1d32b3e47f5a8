#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// One kind of input from outside, and the real code that takes it in. Only one target may exist at a time.
class Target {
public:
    virtual ~Target() = default;

    /// Sound inputs, made from the project's own data. Throws when they no longer reach what they are meant to.
    virtual std::vector<std::string> seeds() = 0;
    /// Starts from the same state every time. A crash, a hang, a leak or any exception is a finding.
    virtual void run(std::string_view input) = 0;
};

inline void expect(bool holds, const std::string& what) {
    if (!holds) throw std::logic_error("expected that " + what);
}

std::unique_ptr<Target> makeRepliesTarget();
std::unique_ptr<Target> makeMessagesTarget();
std::unique_ptr<Target> makeFilesTarget();
std::unique_ptr<Target> makePicturesTarget();
std::unique_ptr<Target> makeRequestsTarget();
std::unique_ptr<Target> makeRelayTarget();

struct NamedTarget {
    std::string_view name;
    std::unique_ptr<Target> (*make)();
};

inline constexpr NamedTarget kTargets[] = {
    {"replies", makeRepliesTarget},   {"messages", makeMessagesTarget}, {"files", makeFilesTarget},
    {"pictures", makePicturesTarget}, {"requests", makeRequestsTarget}, {"relay", makeRelayTarget},
};

}  // namespace fuzz
