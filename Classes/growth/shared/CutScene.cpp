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

Sprite* CutScene::addLight(const std::string& picture, const Place& place) {
    Sprite* light = addSprite(this, picture, place);
    light->setBlend(Zq::MakeBlendFunc());
    return light;
}

Sprite* CutScene::addHalo(const Place& place, float scale) {
    Sprite* halo = addSprite(this, "100/101.png", place);
    halo->setScale(scale);
    halo->setOpacity(0);
    return halo;
}

Action CutScene::shine(float fadeSeconds, int opacity) {
    return act::spawn(act::fadeTo(fadeSeconds, opacity), act::forever(act::rotateBy(10, 180)));
}

Sprite* CutScene::addStamp(const std::string& picture, const Place& place, float scale) {
    Sprite* stamp = addSprite(this, picture, place);
    stamp->setRotation(-kStampTilt);
    stamp->setOpacity(0);
    stamp->setScale(scale);
    return stamp;
}

Action CutScene::landStamps(const std::vector<Node*>& stamps) {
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
