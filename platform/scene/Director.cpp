/*
 * Moves the shown scene through time and changes it near the end of a step. `replaceScene` merely
 * stores the request, so one made by a timer or an action takes effect after both have run. During
 * a cross-fade two scenes are on stage: `running_` is already the incoming one, while `outgoing_`
 * stays until `finishFade`.
 */
#include "platform/scene/Director.h"

#include "platform/action/ActionManager.h"
#include "platform/action/Recipe.h"
#include "platform/action/Scheduler.h"
#include "platform/core/MainThread.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TouchDispatcher.h"

namespace engine {

Director* Director::getInstance() {
    static auto* instance = new Director;  // Never destroyed: `end` empties it while the rest of the platform stands.
    return instance;
}

Director::Director() : touches_(std::make_unique<TouchDispatcher>()) {}

void Director::replaceScene(Scene* scene, double fadeSeconds) {
    // A scene that still waits here has not entered the stage, so it is cleaned up without an
    // exit.
    if (next_) {
        autorelease(next_);
        next_->cleanUp();
    }
    next_ = scene;
    nextFade_ = fadeSeconds;
}

void Director::setDesignResolution(Size size, ResolutionPolicy policy) {
    designSize_ = size;
    policy_ = policy;
    refit();
}

bool Director::setFrameSize(Size frame) {
    frameSize_ = frame;
    return refit();
}

bool Director::refit() {
    const Size before = fit_.visible;
    fit_ = fitInto(frameSize_);
    if (fit_.visible == before) return false;
    for (Node* root : RefVector<Node>{outgoing_, running_, next_, overlay_}) {
        if (root) root->setContentSize(fit_.visible);
    }
    return true;
}

std::vector<Scene*> Director::getScenes() const {
    std::vector<Scene*> scenes;
    for (Scene* scene : {outgoing_.get(), running_.get(), next_.get()}) {
        if (scene) scenes.push_back(scene);
    }
    return scenes;
}

Node* Director::getOverlay() {
    if (!overlay_) {
        overlay_ = Layer::create();
        overlay_->setContentSize(getVisibleSize());
        // The overlay takes no part in fades, so it enters and settles at once.
        overlay_->enterStage();
        overlay_->settleOnStage();
    }
    return overlay_;
}

void Director::step(double seconds) {
    if (!animating_) return;
    MainThread::runPosted();
    Scheduler::advance(seconds);
    ActionManager::advance(seconds);
    fadeElapsed_ += seconds;
    // A new request cuts a running fade short. The old scene has to be gone first, because
    // `changeScene` takes a filled `outgoing_` to mean that its own fade has begun.
    if (outgoing_ && (next_ || hasReached(fadeElapsed_, fadeLength_))) finishFade();
    if (next_) changeScene();
    drainAutoreleasePool();
}

void Director::exit(Node& root) {
    // Handed to the pool first, so that the root outlasts its own exit callbacks when its owner
    // has already let go.
    autorelease(&root);
    if (root.isRunning()) root.exitStage();
    root.cleanUp();
}

void Director::changeScene() {
    touches_->cancel();
    const RefPtr<Scene> incoming = std::exchange(next_, nullptr);
    fadeLength_ = nextFade_;
    // Reset after `step` has added its time, so the frame that begins a fade draws at opacity 0.
    fadeElapsed_ = 0;
    outgoingKept_ = false;
    if (running_ && fadeLength_ > 0) {
        outgoing_ = running_;
    } else if (running_) {
        exit(*running_);
    }
    running_ = incoming;
    incoming->enterStage();
    // With a fade, the incoming scene settles in `finishFade` instead.
    if (!outgoing_) incoming->settleOnStage();
}

void Director::finishFade() {
    exit(*std::exchange(outgoing_, nullptr));
    running_->settleOnStage();
}

void Director::draw(Renderer& renderer) {
    const auto drawRunning = [&] {
        if (running_) running_->visit(renderer, {}, {});
    };
    if (outgoing_) {
        // The outgoing scene is drawn once, as the fade begins, and its picture laid over the incoming one from then
        // on: the two whole scenes in one frame would cost a software renderer a frame's time. The first frame shows
        // only the old picture, so the incoming scene is first drawn in the next.
        const auto opacity = static_cast<float>(fadeElapsed_ / fadeLength_);
        if (!outgoingKept_ || !renderer.backdropFits()) {
            outgoing_->visit(renderer, {}, {});
            renderer.keepBackdrop(opacity > 0);
            outgoingKept_ = true;
        }
        // With a fade of 0.5 s, a step of 0.1 s gives opacity 0.2, and the old picture lies over
        // the new scene at 0.8.
        if (opacity > 0) {
            drawRunning();
            renderer.drawBackdrop(1 - opacity);
        }
    } else {
        drawRunning();
    }
    if (overlay_) overlay_->visit(renderer, {}, {});
}

void Director::end() {
    touches_->cancel();
    for (const RefPtr<Node>& root : RefVector<Node>{outgoing_, running_, next_, overlay_}) {
        if (root) exit(*root);
    }
    outgoing_ = running_ = next_ = nullptr;
    overlay_ = nullptr;
    // A stop asked for before the end would otherwise keep `step` idle for the next scene.
    animating_ = true;
    Scheduler::clear();
    drainAutoreleasePool();
}

}  // namespace engine
