/*
 * Covers a node with a dimmer and an animated runner while requests are running. Each `start` adds
 * a separate overlay, and one `endAll` fades them all out; an overlay removes itself once its
 * parts have faded.
 */
#include "Classes/ui/LoadingView.h"

#include "Classes/ui/Motions.h"
#include "Classes/ui/Widgets.h"

namespace {

constexpr int kDimmerTag = 1;
constexpr int kRunnerTag = 10;
constexpr float kFadeSeconds = 0.1f;

/// The strip holds this many frames, and after them the pose that the runner starts in.
constexpr int kRunnerFrames = 6;

Sprite* runnerCell(int cell) {
    // Cells lie side by side, 144 wide: cell 2 starts at x = 288, and the starting pose, cell 6,
    // at 864.
    return Sprite::create(LoadingView::kPicture, {144 * cell, 0, 144, 214});
}

}  // namespace

LoadingView* LoadingView::create() {
    return createNode<LoadingView>();
}

void LoadingView::start(Node* parent) {
    parent->addChild(create(), z::Loading, tag::Loading);
}

void LoadingView::endAll(Node* parent) {
    for (Node* child : parent->getChildrenByTag(tag::Loading)) {
        // The overlay stays a child while it fades, so without the new tag another `endAll` would
        // end it twice.
        child->setTag(tag::Leaving);
        if (auto* overlay = dynamic_cast<LoadingView*>(child)) overlay->onExitTrasition();
    }
}

void LoadingView::onEnter() {
    Layer::onEnter();
    setContentSize(designSize());
    addDimmer(this, 50, kDimmerTag, kFadeSeconds);
    addRunner();
    swallowTouches();
}

void LoadingView::addRunner() {
    Sprite* runner = addNode(this, runnerCell(kRunnerFrames), at::bottom(-150, 250, 1).z(10).tag(kRunnerTag));
    // Without its picture the overlay still dims and blocks.
    if (!runner) return;
    std::vector<SpriteFrame> frames;
    for (int cell = 0; cell < kRunnerFrames; ++cell) frames.push_back(runnerCell(cell)->getSpriteFrame());
    runner->setScale(0.7f);
    runner->runAction(act::forever(act::animate(std::move(frames), 1.0 / 15)));
    fadeIn(runner, kFadeSeconds);
}

void LoadingView::onExitTrasition() {
    fadeOut(getChildByTag(kDimmerTag), kFadeSeconds);
    fadeOut(getChildByTag(kRunnerTag), kFadeSeconds);
    runAction(act::seq(act::wait(kFadeSeconds), act::removeSelf()));
}
