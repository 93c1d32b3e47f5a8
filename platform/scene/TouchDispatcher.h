#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Node.h"

namespace engine {

/// Hands the one finger, and the wheel, to the listeners of the running scene. Locations are in scene coordinates.
class TouchDispatcher final {
public:
    void began(Vec2 location);
    void moved(Vec2 location);
    void ended(Vec2 location);
    void cancel();
    void wheel(Vec2 location, float notches);

    /// The nodes that a touch could reach now, front to back: none behind one that swallows every touch.
    static std::vector<Node*> reachableNodes();

private:
    struct Target {
        Weak<Node> node;
        std::weak_ptr<TouchListener> listener;
    };
    using Handler = std::function<void(const Touch&)> TouchListener::*;

    /// Every listener that may be asked now, front to back.
    static std::vector<Target> listeners();
    static void collect(Node& node, std::vector<Target>& targets);
    void tell(const std::vector<Target>& targets, Handler handler) const;
    void moveTo(Vec2 location);

    Touch touch_;
    std::vector<Target> claimants_;
};

}  // namespace engine
