/*
 * Sparkles at a touch whether or not it is locked, then claims it just while the hub or its
 * current screen is busy; otherwise the touch passes on. Without a hub nothing is locked.
 */
#include "Classes/ui/MainSceneTouch.h"

#include "Classes/model/Zq.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/TapEffect.h"

MainSceneTouch* MainSceneTouch::create() {
    return createNode<MainSceneTouch>();
}

void MainSceneTouch::onEnter() {
    Node::onEnter();
    addTouchListener({.swallow = true, .began = [this](const Touch& touch) {
                          addChild(TapEffect::create(Zq::toVisiblePosition(touch)), 100);
                          return isLocked();
                      }});
}

bool MainSceneTouch::isLocked() const {
    return scene && (scene->busy || (scene->currentLayer && scene->currentLayer->busy));
}
