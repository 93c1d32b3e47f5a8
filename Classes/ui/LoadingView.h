#pragma once

#include "Classes/Engine.h"

/// The overlay of a running request: it dims the screen, shows a runner and swallows every touch until it is gone.
class LoadingView final : public Layer {
public:
    /// The runner's picture, which a scene that sends requests loads ahead.
    static constexpr const char* kPicture = "100/200.png";

    static LoadingView* create();

    /// Adds one more overlay to the hub, the battle or any other full-screen node.
    static void start(Node* parent);
    /// Ends every overlay that `start` has added to the node.
    static void endAll(Node* parent);

    void onEnter() override;

    /// Fades out, then removes itself.
    void onExitTrasition();

private:
    void addRunner();
};
