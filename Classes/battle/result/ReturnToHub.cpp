/*
 * Replaces the running scene with a new hub through a 0.2-second fade, and can add a callback that
 * opens the home screen.
 */
#include "Classes/battle/result/ReturnToHub.h"

#include "Classes/Routes.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/MainScene.h"
#include "platform/scene/Director.h"

void returnToHub() {
    Director::getInstance()->replaceScene(MainScene::createScene(), 0.2);
}

void returnHome() {
    returnToHub();
    ZqData::getInstance()->hubScene->enterCallback = [](MainScene* hub) {
        hub->changeLayer(routes::create(routes::Screen::Home));
    };
}
