#pragma once

#include <functional>

#include "platform/scene/Layer.h"

namespace engine {

class TouchDispatcher;

/// Owns the running scene and moves it through time. It needs no window: a test can call `step` by itself.
class Director final {
public:
    static Director* getInstance();

    /// The size of the scene in points. The window shows all of it, with bars where its own shape differs.
    Size getVisibleSize() const { return designSize_; }
    void setDesignResolution(Size size) { designSize_ = size; }

    double getAnimationInterval() const { return interval_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    /// While stopped, no time passes for the scene and nothing is drawn; what is posted waits.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }

    /// Shows the scene from the end of this frame on, through a cross-fade when `fadeSeconds` is above 0. A fade runs:
    /// new `onEnter`, the fade with touches off, old `onExit`, new `onEnterTransitionDidFinish`.
    void replaceScene(Scene* scene, double fadeSeconds = 0);
    void runWithScene(Scene* scene) { replaceScene(scene); }
    /// During a cross-fade, the incoming scene.
    Scene* getRunningScene() const { return running_; }
    bool isChangingScene() const { return next_ || outgoing_; }

    /// A layer above every scene, for the device's own dialogs. It is asked first for touches.
    Node* getOverlay();

    TouchDispatcher& getTouchDispatcher() { return *touches_; }

    /// One frame: posted tasks, timers, actions and updates, the scene change, and the autorelease pool.
    void step(double seconds);
    void draw(Renderer& renderer);
    /// Takes everything off the stage and lets go of it.
    void end();

private:
    friend class ClippingNode;

    Director();
    static void enter(Node& root) { root.enterStage(); }
    static void exit(Node& root);
    void changeScene();
    void finishFade();

    std::unique_ptr<TouchDispatcher> touches_;
    RefPtr<Scene> running_;
    RefPtr<Scene> outgoing_;
    RefPtr<Scene> next_;
    RefPtr<Node> overlay_;
    Size designSize_{750, 1334};
    double interval_ = 1.0 / 60;
    double nextFade_ = 0;
    double fadeLength_ = 0;
    double fadeElapsed_ = 0;
    bool animating_ = true;
};

}  // namespace engine
