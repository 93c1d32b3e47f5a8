/*
 * Supplies what cut-scenes are put together from: pictures added unseen, and actions that bring
 * them in, move them and take them away. Taps and timing hang on the shared busy flag: while it is
 * set, a touch is swallowed but does nothing. beginTimeline sets it and nothing here clears it, so
 * a subclass has to do so once its show is over, or no tap will close the cut-scene.
 */
#include "Classes/growth/shared/CutScene.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqSound.h"

namespace {
constexpr float kStampTilt = 45;
}

void CutScene::onEnter() {
    MainLayers::onEnter();
    addTouchListener({.swallow = true, .ended = [this](const Touch&) {
                          if (!busy && !isClosing()) onTap();
                      }});
}

void CutScene::beginTimeline(Callback start) {
    Zq::SetTimeOut(this, 0.15, [this, start = std::move(start)] {
        if (isClosing()) return;
        busy = true;
        start();
    });
    MainLayers::onEnterTrasitionModal(0.1f);
}

Sprite* CutScene::addUnseen(Sprite* picture, const Place& place, float scale) {
    addNode(this, picture, place);
    picture->setScale(scale);
    picture->setOpacity(0);
    return picture;
}

void CutScene::bump(Node* node, const Action& recoil) {
    // A recoil interrupted halfway would leave the node at an odd scale, so the scale is set back
    // before the next one runs.
    node->stopAllActions();
    node->setScale(1);
    node->runAction(recoil);
}

Sprite* CutScene::addLight(const std::string& picture, const Place& place, float scale, int opacity) {
    Sprite* light = addUnseen(Sprite::create(picture), place, scale);
    light->setBlend(Zq::MakeBlendFunc());
    light->setOpacity(opacity);
    return light;
}

Sprite* CutScene::addFlare(const Place& place, float scale, int opacity) {
    return addLight("100/100.png", place, scale, opacity);
}

Sprite* CutScene::addRing(const Place& place, float scale, int opacity) {
    return addLight("100/102.png", place, scale, opacity);
}

Sprite* CutScene::addHalo(const Place& place, float scale) {
    return addUnseen(Sprite::create("100/101.png"), place, scale);
}

Action CutScene::shine(float fadeSeconds, int opacity) {
    // The turning never ends, so neither does this action: in a sequence, nothing after it would
    // run. One full turn takes 20 s.
    return act::spawn(act::fadeTo(fadeSeconds, opacity), act::forever(act::rotateBy(10, 180)));
}

Sprite* CutScene::addStamp(const std::string& picture, const Place& place, float scale) {
    Sprite* stamp = addUnseen(Sprite::create(picture), place, scale);
    stamp->setRotation(-kStampTilt);
    return stamp;
}

std::vector<Node*> CutScene::addSuccessStamps(float y) {
    return {addStamp("101.154.png", at::centre(-130, y).z(101).tag(kAutoFadeTag), 1.3f),
            addStamp("101.155.png", at::centre(30, y).z(100).tag(kAutoFadeTag), 1.3f)};
}

Action CutScene::landStamps(const std::vector<Node*>& stamps) {
    // Turns a stamp from -45 degrees back to 0 and shifts it 50 points right, so it fits only a
    // stamp that still has the tilt addStamp gave it.
    const Action landing = act::spawn(act::fadeIn(0.1), act::easeIn(act::rotateBy(0.15, kStampTilt)),
                                      act::easeIn(act::moveBy(0.15, {50, 0})));
    std::vector<Action> steps;
    for (Node* stamp : stamps) steps.push_back(act::on(stamp, landing));
    return act::seq(std::move(steps));
}

Action CutScene::liftStamps(const std::vector<Node*>& stamps) {
    std::vector<Action> parts;
    for (Node* stamp : stamps) parts.push_back(act::on(stamp, act::seq(act::fadeOut(0.3), act::removeSelf())));
    return act::spawn(std::move(parts));
}

Action CutScene::sound(int number) {
    return [number] { ZqSound::playSE(number); };
}
