/*
 * Runs the title from the purge of old data to the choice of the next scene. init asks for the
 * pictures; once the transition is over the sheets are added, and 0.4 seconds later startTitle
 * sets off animations that run separately but are timed against one another. The logo's landing
 * calls enableTap, which moves tapState from Animating to Awaited. A tap moves it to Tapped, and
 * onUpdate then offers a new game or checks the account; declining the new game leads back to
 * Awaited. The music timer and the account check share bgmSwitched, so that only one of them
 * starts the main theme.
 */
#include "Classes/launch/TitleScene.h"

#include <array>

#include "Classes/launch/LoadingScene.h"
#include "Classes/launch/RegistScene.h"
#include "Classes/launch/RestoreLayer.h"
#include "Classes/launch/SplashScene.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/ZqTimer.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/Widgets.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ClippingNode.h"
#include "platform/scene/Director.h"

namespace {

constexpr const char* kCommonSheet = "100/001.plist";
constexpr const char* kTitleSheet = "900/100.plist";
constexpr const char* kWindow = "900/101.png";
constexpr const char* kFigure = "900/102.png";
constexpr const char* kRelease = "1.1";
constexpr int kRevision = 2;
constexpr float kLogoY = 350;
constexpr int kSceneryOpacity = 140;
constexpr std::array kScenery{"801/1.pvr.ccz", "801/2.pvr.ccz", "801/4.pvr.ccz", "801/6.pvr.ccz", "801/9.pvr.ccz"};

/// For ever: shows the next picture of the scenery, beginning with number `first`, and runs `round` on it.
Action cycleScenery(Sprite* sprite, std::size_t first, const Action& round) {
    std::vector<Action> steps;
    for (std::size_t i = 0; i < kScenery.size(); ++i) {
        // The index wraps round: with `first` 1 the pictures come in the order 1, 2, 3, 4, 0.
        steps.emplace_back([sprite, file = kScenery[(first + i) % kScenery.size()]] { sprite->setPicture(file); });
        steps.push_back(round);
    }
    return act::forever(act::seq(std::move(steps)));
}

Action invitingPulse() {
    return act::forever(act::seq(act::fadeTo(0.8, 50), act::fadeTo(1.3, 255)));
}

Sprite* addHidden(Node* parent, const std::string& picture, const Place& place) {
    Sprite* sprite = addNode(parent, createNode<Sprite>(), place);
    sprite->setPicture(picture);
    sprite->setOpacity(0);
    return sprite;
}

}  // namespace

Scene* TitleScene::createScene() {
    return Zq::createScene(createNode<TitleScene>());
}

std::vector<std::string> TitleScene::pictures() {
    std::vector<std::string> files{kWindow, kFigure};
    files.insert(files.end(), kScenery.begin(), kScenery.end());
    return files;
}

std::vector<std::string> TitleScene::sheets() {
    return {kCommonSheet, kTitleSheet};
}

bool TitleScene::init() {
    setContentSize(designSize());
    // Decoded at once as the fade ends, the sheets and the scenery would hold up its first frames. Asked for before
    // the purge, the common sheet that the scene before showed is kept rather than made again.
    prepared.emplace(pictures(), sheets());
    // The sheets' frames stay, since the scene that is fading out may still ask for them; loading replaces them.
    TextureCache::removeAllTextures();
    ZqMaster::releaseAll();
    ZqDataStore::releaseAll();
    ZqTimer::releaseAll();
    addChild(LayerColor::create({255, 255, 255, 255}), 0);
    return true;
}

void TitleScene::onEnter() {
    Layer::onEnter();
    ZqSound::stopBGM();
    // Touches arrive from here on, while tapSprite is still null. onTap gets no further than its
    // first test until enableTap has run.
    addTouchListener({.began = [this](const Touch&) {
        onTap();
        return true;
    }});
}

void TitleScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    SpriteFrameCache::addSpriteFrames(kCommonSheet);
    SpriteFrameCache::addSpriteFrames(kTitleSheet);
    prepared.reset();
    addCredits();
    tapSprite = addHidden(this, "900.005.png", at::bottom(0, 200).z(100));
    messageLabel = addLabel(this, "", {.size = 28, .color = {40, 40, 40}}, at::bottom(0, 130).z(11));
    Zq::SetTimeOut(this, 0.4f, [this] { startTitle(); });
}

void TitleScene::onExit() {
    TextureCache::removeAllTextures();
    SpriteFrameCache::removeSpriteFrames(kTitleSheet);
    Layer::onExit();
}

void TitleScene::addCredits() {
    constexpr float kSeconds = 1.5f;
    fadeIn(addSprite(this, "900.020.png", at::bottom(20, 40, 0).z(10).anchor(0, 0.5f)), kSeconds);
    // Reads "ver 1.1.2": kRelease, then kRevision.
    fadeIn(addLabel(this, fmt::format("ver {}.{}", kRelease, kRevision),
                    {.size = 27, .align = Align::Left, .color = {50, 50, 50}}, at::bottom(20, 75, 0).z(10)),
           kSeconds);
    const std::string& playerId = ZqData::getInstance()->UPID;
    if (playerId.empty()) return;
    fadeIn(addLabel(this, "ID: " + playerId,
                    {.size = 17, .align = Align::Right, .outline = {{50, 50, 50, 255}, 3}, .numerals = true},
                    at::top(-10, -20, 1).z(10)),
           kSeconds);
}

void TitleScene::startTitle() {
    ZqSound::playBGM(Bgm::TitleIntro);
    // An account check that succeeds within these 10.5 seconds sets the flag first, and the theme
    // is then not started over.
    Zq::SetTimeOut(this, 10.5f, [this] {
        if (!std::exchange(bgmSwitched, true)) ZqSound::playBGM(Bgm::Main);
    });
    // Each piece's delay, its entry of 0.5 seconds and its fade add up to 3.5 seconds (0.8 + 0.5 +
    // 2.2 for the last), so the three vanish together, just as the figure begins to appear. A
    // change to one time needs a change to the others.
    addFlyingPiece("900.002.png", 102, {550, -140}, 0, 3);
    addFlyingPiece("900.003.png", 101, {250, 40}, 0.4, 2.6);
    addFlyingPiece("900.004.png", 100, {600, 100}, 0.8, 2.2);
    addScenery();
    addFigure();
    addLogo();
}

// `start` is the place before the entry, not where the piece comes to rest: from (550, -140) it
// flies to (100, -220), then drifts towards (130, -200) while it shrinks and fades.
void TitleScene::addFlyingPiece(const std::string& picture, int z, Vec2 start, double delay, double fadeSeconds) {
    addHidden(this, picture, at::centre(start.x, start.y).z(z))
        ->runAction(act::seq(
            act::wait(delay), act::spawn(act::fadeIn(0.5), act::backOut(act::moveBy(0.5, {-450, -80}))),
            act::spawn(act::easeOut(act::moveBy(3.5, {30, 20})), act::scaleTo(3.5, 0.95f), act::fadeOut(fadeSeconds))));
}

// The drifting sprite moves from x -30 to 30 in 7 seconds, then jumps back with the next picture.
// Since a single sprite can't show two pictures at once, a second one covers the change.
void TitleScene::addScenery() {
    ClippingNode* window = addNode(this, ClippingNode::create(Sprite::create(kWindow)), at::centre(0, kLogoY).z(1));
    window->setAlphaThreshold(0);

    const Action drift = act::moveBy(7, {60, 0});
    // Both actions take no time: they put the sprite back at the left, transparent, before the new
    // picture fades in.
    const Action rewind = act::spawn(act::moveTo(0, {-30, 0}), act::fadeTo(0, 0));
    Sprite* drifting = addHidden(window, kScenery[0], at::centre(-30, 0).z(1));
    drifting->runAction(
        act::seq(act::wait(1), act::spawn(act::fadeTo(3, kSceneryOpacity), drift),
                 cycleScenery(drifting, 1, act::seq(rewind, act::spawn(act::fadeTo(0.6, kSceneryOpacity), drift)))));

    // Takes over each picture where the drifting one leaves it, and fades it out.
    Sprite* leaving = addHidden(window, kScenery[0], at::centre(30, 0).z(2));
    // Waits for the other sprite's first 1 + 7 seconds and then repeats every 1 + 6, the length of
    // one drift, which keeps the two in step. It begins with picture 0 just as the other goes on
    // to picture 1.
    leaving->runAction(
        act::seq(act::wait(8),
                 cycleScenery(leaving, 0, act::seq(act::fadeTo(0, kSceneryOpacity), act::fadeOut(1), act::wait(6)))));

    addSprite(window, kWindow, at::centre().z(10));
}

void TitleScene::addFigure() {
    constexpr Size kCell{250, 400};
    constexpr int kColumns = 3;
    constexpr int kFrames = 6;
    Sprite* figure = addHidden(this, kFigure, at::centre(0, -220).z(20));
    std::vector<SpriteFrame> frames;
    for (int i = 0; i < kFrames; ++i) {
        const int row = i / kColumns;
        // The cells are read row by row: frame 4 is in row 1, column 1, and starts at (250, 400).
        frames.push_back(figure->getSpriteFrame().part({{kCell.width * (i % kColumns), kCell.height * row}, kCell}));
    }
    // Comes after the loop, which cuts its parts out of the whole picture, and before the frames
    // are moved into the animation.
    figure->setSpriteFrame(frames.front());
    figure->setCascadeOpacityEnabled(true);
    figure->runAction(act::forever(act::animate(std::move(frames), 1.0 / 12)));
    figure->runAction(act::seq(act::wait(3.5), act::fadeIn(4)));
}

// Two copies of the logo shrink from three times their size. The glow lands first, at 3.4 + 1 =
// 4.4 seconds, and the logo at 3.7 + 1.5 = 5.2, which is when taps begin to count. The logo is
// still faint then (30 of 255) and takes four more seconds to fill in, while the glow swells and
// is gone by about 7.1.
void TitleScene::addLogo() {
    const auto land = [](double seconds, int opacity, float scale) {
        return act::spawn(act::fadeTo(seconds, opacity), act::easeOut(act::scaleTo(seconds, scale), 1.2f));
    };
    Sprite* logo = addHidden(this, "900.001.png", at::centre(0, kLogoY).z(30));
    logo->setScale(3);
    logo->runAction(act::seq(
        act::wait(3.7), land(1.5, 30, 1), [this] { enableTap(); }, act::fadeIn(4)));

    Sprite* glow = addHidden(this, "900.001.png", at::centre(0, kLogoY).z(31));
    glow->setScale(3);
    glow->setBlend(Zq::MakeBlendFunc());
    glow->runAction(act::seq(act::wait(3.4), land(1, 200, 1.1f), act::wait(1.9),
                             act::spawn(act::fadeOut(0.78), act::scaleTo(0.75, 1.7f))));
}

void TitleScene::enableTap() {
    tapState = TapState::Awaited;
    tapSprite->runAction(act::seq(act::fadeIn(3), invitingPulse()));
    // onUpdate makes the same test to start a new game, so the button appears just where a tap
    // would lead there.
    if (ZqData::loadWithCode().empty()) addHandOverButton();
}

void TitleScene::addHandOverButton() {
    const auto open = [this] {
        if (tapState == TapState::Tapped) return;
        ZqSound::playSE(Se::Decide);
        addChild(RestoreLayer::create(), z::Modal);
    };
    SpriteMenu* button =
        addButton(this, "900.010.png", "データ引き継ぎ", {.size = 32, .outline = {{180, 90, 180, 255}, 3}}, open,
                  at::bottom(-15, 20, 1).z(11).tag(kHandOverButtonTag).anchor(1, 0));
    button->setScale(0.76f);
    fadeInSafe(button);
}

void TitleScene::onTap() {
    if (tapState != TapState::Awaited) return;
    // Set at once, so that a second tap ends at the test above.
    tapState = TapState::Tapped;
    ZqSound::playSE(Se::Decide);
    const Action blink = act::seq(act::hide(), act::wait(0.02), act::show(), act::wait(0.02));
    // Ends the endless pulse, which would otherwise work against the fade below. Five blinks of
    // 0.04 seconds and a fade of 0.1 bring onUpdate 0.3 seconds after the tap.
    tapSprite->stopAllActions();
    tapSprite->runAction(act::seq(act::repeat(blink, 5), act::fadeOut(0.1), [this] {
        messageLabel->setString("読み込み中...");
        onUpdate();
    }));
}

void TitleScene::onUpdate() {
    if (tapState != TapState::Tapped) return;
    if (ZqData::loadWithCode().empty()) return startNewGame();
    ZqApiAuth::check(whileAlive(this, [this](ApiStatus status) { onAccountChecked(status); }), false);
}

void TitleScene::onAccountChecked(ApiStatus status) {
    // A refusal is explained to the player before the splash scene returns; other failures go back
    // there without a message.
    if (status == ApiStatus::Refused) {
        AlertView::tell(this, "認証エラー",
                        "データを移行した可能性が\nあります。\n\nこの端末で再度遊ぶには\nアプリを一度削除して\n"
                        "再度インストールしてください。",
                        [] { Director::getInstance()->replaceScene(SplashScene::createScene()); });
        return;
    }
    if (!status.ok()) return onHttpError();

    ZqTimer::getInstance()->startClock();
    Director::getInstance()->replaceScene(LoadingScene::createScene(), 0.2);
    // If the timer has already switched the music, it plays on. Otherwise the flag is set here,
    // which also keeps the timer from starting the theme again during the change of scene.
    if (std::exchange(bgmSwitched, true)) return;
    ZqSound::stopAllSE();
    ZqSound::playBGM(Bgm::Main);
}

void TitleScene::onHttpError() {
    Director::getInstance()->replaceScene(SplashScene::createScene(), 0.1);
}

void TitleScene::startNewGame() {
    const auto start = [this] {
        Zq::SetTimeOut(this, 0.5f, [] { Director::getInstance()->replaceScene(RegistScene::createScene(), 1); });
    };
    const auto stay = [this] {
        messageLabel->setString("");
        tapState = TapState::Awaited;
        // The fade in onTap left the sprite at zero opacity; the pulse's first step, to 50, brings
        // it back.
        tapSprite->runAction(invitingPulse());
    };
    AlertView::ask(this, "New Game",
                   "新規データでゲームを\nスタートします。\nよろしいですか？\n\nデータの復元をする場合は\n"
                   "画面右下のデータ引き継ぎを\n押してください。",
                   start, stay);
}
