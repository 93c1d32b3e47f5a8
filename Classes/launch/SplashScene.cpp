/*
 * Shows the logo and then a notice about purchases on white, and moves on to the title by itself.
 * onEnter() starts the two logo pieces with their own delays, while one sequence on the scene
 * times the rest, so the two sets of times have to fit together.
 */
#include "Classes/launch/SplashScene.h"

#include "Classes/launch/TitleScene.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/Widgets.h"
#include "platform/scene/Director.h"

Scene* SplashScene::createScene() {
    return Zq::createScene(createNode<SplashScene>());
}

bool SplashScene::init() {
    setContentSize(designSize());
    addChild(LayerColor::create({255, 255, 255, 255}), 1);
    return true;
}

void SplashScene::onEnter() {
    Layer::onEnter();
    ZqSound::stopBGM();
    titlePictures.emplace(TitleScene::pictures(), TitleScene::sheets());
    Sprite* emblem = addLogoPiece("900/001.png", -87, 0.5);
    Sprite* name = addLogoPiece("900/002.png", 18, 0.6);
    Label* notice = addLabel(this,
                             "このアプリは基本無料で遊べます。\n\n一部有料アイテムがございますが\n"
                             "未成年の方は保護者の許可を\nもらうか、一緒に購入するように\nしてください。",
                             {.size = 35, .color = {50, 50, 50}}, at::centre().z(12));
    notice->setOpacity(0);

    // The logo pieces are in place after 0.7 and 0.8 seconds, well before they fade at 2. The
    // notice starts at 2.9 and takes 2.7, so the title follows after about 5.6 seconds.
    runAction(act::seq(act::wait(2), act::spawn(act::on(emblem, act::fadeOut(0.5)), act::on(name, act::fadeOut(0.5))),
                       act::wait(0.4), act::on(notice, act::seq(act::fadeIn(0.2), act::wait(2), act::fadeOut(0.5))),
                       [] { Director::getInstance()->replaceScene(TitleScene::createScene()); }));
}

// `x` is where the piece starts, tilted and invisible. It ends upright 30 points further right:
// the emblem goes from -87 to -57, the name from 18 to 48.
Sprite* SplashScene::addLogoPiece(const std::string& picture, float x, double delay) {
    Sprite* piece = addSprite(this, picture, at::centre(x, 0).z(10));
    piece->setOpacity(0);
    piece->setRotation(-30);
    piece->runAction(act::seq(act::wait(delay), act::spawn(act::fadeIn(0.2), act::easeOut(act::rotateBy(0.2, 30)),
                                                           act::moveBy(0.2, {30, 0}))));
    return piece;
}
