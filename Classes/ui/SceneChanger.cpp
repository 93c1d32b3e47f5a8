#include "Classes/ui/SceneChanger.h"

#include "Classes/model/ZqSound.h"
#include "Classes/ui/Layout.h"
#include "platform/scene/ClippingNode.h"

SceneChanger* SceneChanger::create() {
    return createNode<SceneChanger>();
}

void SceneChanger::onEnter() {
    Layer::onEnter();
    setContentSize(designSize());
    swallowTouches();
}

void SceneChanger::startEnterAction(const Assets& coming) {
    coming_.emplace(coming);
    ZqSound::fadeOutBGM(1);
    Sprite* opening = Sprite::create("100.041.png");
    opening->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    opening->setScale(15);

    ClippingNode* outside = addChild(ClippingNode::create(opening), 1);
    outside->setAlphaThreshold(0.9f);
    outside->setInverted(true);
    outside->addChild(Sprite::create(kPicture), 0)->setAnchorPoint({0, 0});

    opening->runAction(act::seq(
        act::easeOut(act::scaleTo(0.6, 0)),
        [this, outside] {
            outside->setAlphaThreshold(1);
            // Closed, the iris shows its picture whole. Drawn without the mask, it lets the renderer leave out the
            // screen beneath, which the frames that follow, the first of the fade among them, would draw for nothing.
            addChild(Sprite::create(kPicture), 1)->setAnchorPoint({0, 0});
            outside->setVisible(false);
        },
        act::wait(0.1), [this] { goOnWhenReady(); }));
}

void SceneChanger::goOnWhenReady() {
    // On a busy disk the loads may outlast the iris: the screen stays covered, rather than the next scene's first
    // frames waiting for the disk.
    if (!coming_->isReady() && waited_ < kLongestWait) {
        waiting_ = true;
        scheduleUpdate();
        return;
    }
    waiting_ = false;
    if (callback) callback();
}

void SceneChanger::update(float seconds) {
    if (!waiting_) return;
    waited_ += seconds;
    goOnWhenReady();
}
