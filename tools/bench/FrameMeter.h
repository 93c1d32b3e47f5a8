#pragma once

#include <functional>
#include <vector>

#include "tools/bench/Timing.h"

class Driver;

namespace bench {

/// What each frame of a stretch of play has cost.
struct Frames {
    std::vector<Cost> prepared;  ///< Touches, the update and the draw list.
    std::vector<Cost> whole;     ///< That, and the drawing to its last pixel.
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Frames, prepared, whole)

/// Has a driver draw its frames, as a window would, and times them. The driver's own searching and waiting is left out.
class FrameMeter final {
public:
    /// Draws one frame in every `stride`. The driver must not step once the meter is gone.
    explicit FrameMeter(Driver& driver, int stride = 1);

    Frames record(const std::function<void()>& play);

private:
    void draw();

    Driver& driver_;
    Cost prepared_;
    Frames frames_;
};

}  // namespace bench
