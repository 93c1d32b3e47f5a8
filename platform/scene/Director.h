#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Layer.h"
#include "platform/scene/ScreenFit.h"

namespace engine {

class TouchDispatcher;

/// Owns the running scene and moves it through time. It needs no window: a test can call `step` by itself.
class Director final {
public:
    static Director* getInstance();

    /// The size that layers take unless told otherwise, in points.
    Size getDesignSize() const { return designSize_; }
    /// The size of the scene in points: the design's, or more of it where the policy lets a frame of another shape
    /// show more. It follows the frame, and every scene and the overlay take it.
    Size getVisibleSize() const { return fit_.visible; }
    void setDesignResolution(Size size, ResolutionPolicy policy = ResolutionPolicy::ShowAll);
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    /// Where the scene lies in a frame of that size, in the frame's units.
    ScreenFit fitInto(Size frame) const { return ScreenFit::of(designSize_, policy_, frame); }
    /// The size of the surface that shows the scene, in pixels; the window tells it. Returns whether the visible size
    /// has changed, in which case the application has to be told.
    bool setFrameSize(Size frame);
    Size getFrameSize() const { return frameSize_; }
    /// The part of the frame that shows the scene, in pixels.
    Rect getViewport() const { return fit_.area; }
    /// The scenes that are shown or about to be: the one fading out, the running one and the next.
    std::vector<Scene*> getScenes() const;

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
    /// Returns whether the visible size has changed.
    bool refit();

    std::unique_ptr<TouchDispatcher> touches_;
    RefPtr<Scene> running_;
    RefPtr<Scene> outgoing_;
    RefPtr<Scene> next_;
    RefPtr<Node> overlay_;
    Size designSize_{750, 1334};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    Size frameSize_ = designSize_;
    ScreenFit fit_{designSize_, {{}, designSize_}};
    double interval_ = 1.0 / 60;
    double nextFade_ = 0;
    double fadeLength_ = 0;
    double fadeElapsed_ = 0;
    /// Whether the renderer holds the picture of the outgoing scene for this fade.
    bool outgoingKept_ = false;
    bool animating_ = true;
};

}  // namespace engine
