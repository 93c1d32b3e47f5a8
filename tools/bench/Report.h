#pragma once

#include <map>
#include <string>

#include "tools/bench/Scenes.h"

namespace bench {

/// Takes the measurements, and makes the figures of them.
class Report final {
public:
    /// With `details`, what lies behind each figure goes to standard error.
    explicit Report(bool details) : details_(details) {}

    void measureFrames();
    void measureStartUp();
    void measureMemory();
    void measureServer();
    void measureBusyDisk();

    /// The figures measured so far, beside their goals.
    std::string table() const;
    std::string json() const;

private:
    void addScenes(const FramesByName& scenes, const Cost& baseline);
    void addOpenings(const FramesByName& openings);
    void keepWorst(const std::string& key, double value);
    /// Returns the time on the clock.
    double note(const std::string& what, const Cost& cost) const;

    bool details_;
    std::map<std::string, double> figures_;
};

}  // namespace bench
