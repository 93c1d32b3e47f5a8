/*
 * Builds one sprite for each dot on entering and shows the current one by opacity alone. An index
 * set earlier is only stored, and lights up when the dots are made.
 */
#include "Classes/ui/SwipeLight.h"

namespace {

constexpr float kDotPitch = 45;
constexpr int kBright = 210;
constexpr int kDim = 80;

}  // namespace

SwipeLight* SwipeLight::create(int count, int index) {
    auto* light = createNode<SwipeLight>();
    light->dotCount = count;
    light->index = index;
    return light;
}

void SwipeLight::onEnter() {
    Layer::onEnter();
    // Three dots give 1 and stand at -45, 0 and 45; two give 0.5 and stand at -22.5 and 22.5.
    const float middle = static_cast<float>(dotCount - 1) / 2;
    for (int dot = 0; dot < dotCount; ++dot) {
        // The second `dot` is the tag by which lightDots finds the current one.
        addChild(Sprite::create("100.040.png"), dot, dot)
            ->setPosition(kDotPitch * (static_cast<float>(dot) - middle), 0);
    }
    lightDots();
}

void SwipeLight::setIndex(int dot) {
    if (dot < 0 || dot >= dotCount) return;
    index = dot;
    lightDots();
}

void SwipeLight::lightDots() {
    for (Node* dot : getChildren()) dot->setOpacity(dot->getTag() == index ? kBright : kDim);
}
