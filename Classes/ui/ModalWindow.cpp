/*
 * Builds the dimmed window and supplies its opening and closing motions, which the caller has to
 * run on the window itself.
 */
#include "Classes/ui/ModalWindow.h"

#include "Classes/ui/Motions.h"
#include "Classes/ui/Widgets.h"

namespace modalWindow {
namespace {

constexpr int kDimmerTag = 1;
constexpr int kWindowTag = 10;

}  // namespace

NineSlice* add(Node* owner, Size windowSize) {
    addDimmer(owner, 100, kDimmerTag);
    owner->swallowTouches();
    NineSlice* window = NineSlice::create(kPicture, {0, 0, 376, 443}, {175, 181, 26, 26});
    window->setContentSize(windowSize);
    window->setCascadeOpacityEnabled(true);
    // Stays unseen at this opacity and scale until popInAction is run.
    window->setOpacity(0);
    window->setScale(0.8f);
    return addNode(owner, window, at::centre(0, 100).z(10).tag(kWindowTag));
}

Action popInAction() {
    return act::spawn(act::fadeIn(0.1), act::backOut(act::scaleTo(kPopSeconds, 1)));
}

Action beginClosing(Node* owner) {
    // Finds the dimming by the tag that add gave it, so the owner must be the same node.
    fadeOut(owner->getChildByTag(kDimmerTag), 0.15f);
    return act::spawn(act::fadeOut(0.15), act::backIn(act::scaleTo(kPopSeconds, 0.9f)));
}

}  // namespace modalWindow
