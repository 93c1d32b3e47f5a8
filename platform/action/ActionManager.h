#pragma once

namespace engine {

class Node;

/// Moves the actions and per-frame updates of the nodes on stage.
class ActionManager final {
public:
    /// Looks after the node for as long as it is on stage and has something to do.
    static void watch(Node& node);

    /// An action that is started during this call has its first step in the next one.
    static void advance(double seconds);
};

}  // namespace engine
