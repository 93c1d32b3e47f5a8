/*
 * Takes the touches of the draw and uncovers its creatures one by one. The state says what a touch
 * means, and busy blocks touches while an animation, a question or a request runs, so each path
 * has to clear busy again or leave the screen. resultGacha lays out an icon and a cover for each
 * creature, and openGacha finds them again by tag, with openIndex_ as the cursor. Once the cursor
 * has passed the last creature, a touch ends the scene, or in the tutorial leads to the question
 * whether to keep the draw.
 */
#include "Classes/shop/gacha/ActionGachaLayer.h"

#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiShop.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/MainSceneMenu.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/MobIcon.h"
#include "platform/render/TextureCache.h"

namespace {

/// A touch throws the key when it ends more than this far above its start.
constexpr float kSwipeDistance = 50;

constexpr int kColumns = 4;
constexpr float kCellScale = 0.95f;
/// The grid's pitch, which is also the cell that a cover is placed for.
constexpr float kCellPitch = 185;
// A tag is its base plus the creature's index, so the two ranges stay apart for up to 100
// creatures.
constexpr int kFirstIconTag = 100;
constexpr int kFirstCoverTag = 200;
constexpr const char* kFlashPicture = "100/100.png";

// Index 5 falls in row 1 and column 1, which gives x = 95 + 185 = 280 and y = -340 - 210 = -550.
void addCell(Node* result, int index, Sprite* icon, Sprite* cover) {
    const int row = index / kColumns;
    const float x = 95 + kCellPitch * static_cast<float>(index % kColumns);
    const float y = -340 - 210 * static_cast<float>(row);
    if (addNode(result, icon, at::top(x, y, 0).z(60).tag(kFirstIconTag + index))) icon->setScale(kCellScale);
    // The cover folds away into its upper right corner.
    constexpr float kCorner = kCellPitch * kCellScale / 2;
    // Anchored at its upper right corner, the cover is moved by half a scaled cell, 185 * 0.95 / 2
    // = 87.875, both ways, so that it still lies centred over the icon.
    const Place corner = at::top(x + kCorner, y + kCorner, 0).z(61).tag(kFirstCoverTag + index).anchor(1, 1);
    if (addNode(result, cover, corner)) cover->setScale(kCellScale);
}

void flashOver(Node* result, const Node& icon) {
    ZqSound::playSE(Se::ItemDrop);
    Sprite* flash = result->addChild(Sprite::create(kFlashPicture), 200);
    flash->setPosition(icon.getPosition());
    flash->setBlend(Zq::MakeBlendFunc());
    flash->setScale(0);
    flash->setOpacity(0);
    // Growing for 0.2 and fading for 0.3 seconds fills the 0.5 seconds of the turn, after which
    // the flash removes itself.
    const Action flare = act::seq(act::spawn(act::scaleTo(0.2, 0.45f), act::fadeTo(0.2, 200)), act::fadeOut(0.3));
    flash->runAction(act::seq(act::spawn(act::rotateBy(0.5, 30), flare), act::removeSelf()));
}

}  // namespace

ActionGachaLayer* ActionGachaLayer::create(RefVector<ZqObjMob> creatures, ZqMstGacha* gacha) {
    auto* layer = createNode<ActionGachaLayer>();
    if (!layer) return nullptr;
    layer->creatures_ = std::move(creatures);
    layer->gacha_ = gacha;
    // Must follow both assignments, as it reads the creatures and the gacha.
    layer->prepareReveal();
    return layer;
}

void ActionGachaLayer::prepareReveal() const {
    // Shown and played seconds from now: decoded meanwhile on loaders, they keep the reveal from stalling.
    std::vector<std::string> pictures{kFlashPicture, kBurstPicture, gacha_->getKeyImagePath()};
    for (const ZqObjMob* creature : creatures_) {
        for (std::string& picture : MobIcon::iconPictures(*creature)) pictures.push_back(std::move(picture));
    }
    TextureCache::prepare(std::move(pictures));
    ZqSound::prepareSE(
        {Se::Reward, Se::Swipe, Se::GachaSeal, Se::GachaCharge, Se::GachaBurst, Se::GachaCapsule, Se::ItemDrop});
}

bool ActionGachaLayer::init() {
    screenId = ScreenId::Gacha;
    return MainLayers::init() && SpriteFrameCache::addSpriteFrames(kSheet);
}

void ActionGachaLayer::onEnter() {
    MainLayers::onEnter();
    // Holds touches back until the prompt has appeared; the action in addPromptAndHint releases
    // it.
    busy = true;
    // Accepting and swallowing each touch keeps it from the layers below.
    addTouchListener({.swallow = true,
                      .began = [](const Touch&) { return true; },
                      .ended = [this](const Touch& touch) { onTouchEnded(touch); }});
}

void ActionGachaLayer::onTouchEnded(const Touch& touch) {
    if (busy || state_ == State::Playing) return;
    if (state_ == State::AwaitingSwipe) {
        // The distance is signed: a rise from 200 to 250 is still ignored, 251 throws the key, and
        // a downward swipe never does.
        if (touch.location.y - touch.startLocation.y <= kSwipeDistance) return;
        busy = true;
        state_ = State::Playing;
        return startGacha();
    }
    busy = true;
    if (openIndex_ < std::ssize(creatures_)) {
        openGacha();
    } else if (Zq::getTutorialNo() == TutorialNo::Gacha) {
        addChild(TutorialLayer::create(TutorialLayer::Gacha3, [this] { askToKeep(); }), z::Tutorial);
    } else {
        onExitTrasition();
    }
}

Sprite* ActionGachaLayer::makeCover(const ZqObjMob& creature) {
    // A creature without a master record gets the cover for rarity 0.
    return MobIcon::makeCover(creature.master ? creature.master->rarity.getInt() : 0);
}

LayerColor* ActionGachaLayer::addShade() {
    // One number serves as z-order and tag. The shade of the charge has removed itself well before
    // the result adds its own, so a lookup by tag finds the right one.
    return addChild(LayerColor::create({0, 0, 0, 0}, getContentSize()), kShade, kShade);
}

void ActionGachaLayer::resultGacha() {
    LayerColor* result = addShade();
    // Taps count only once the shade has darkened, although the cells are added at once.
    result->runAction(act::seq(act::fadeTo(0.2, 150), [this] {
        busy = false;
        state_ = State::Revealing;
    }));

    Sprite* plate = addSprite(result, "100.020.png", at::top(0, -120).z(20));
    plate->setCascadeOpacityEnabled(true);
    addLabel(plate, "ガチャ結果", {.size = 38, .outline = {{60, 60, 30, 250}, 4}}, at::centre());
    fadeIn(plate);

    for (int i = 0; const ZqObjMob* creature : creatures_) {
        addCell(result, i++, MobIcon::makeIcon(creature, MobIconOption::FullSize | MobIconOption::Level),
                makeCover(*creature));
    }
}

void ActionGachaLayer::openGacha() {
    Node* result = getChildByTag(kShade);
    Node* icon = result ? result->getChildByTag(kFirstIconTag + openIndex_) : nullptr;
    Node* cover = result ? result->getChildByTag(kFirstCoverTag + openIndex_) : nullptr;
    // Skips a creature whose icon or cover could not be made. Without this, busy would stay set
    // and the reveal would stop there.
    if (!icon || !cover) return finishReveal();

    // The greeting reads creatures_[openIndex_], so it has to run before finishReveal moves the
    // index on. The cover runs this sequence itself and is therefore removed last.
    cover->runAction(act::seq(
        act::spawn(act::rotateBy(0.3, -90, 90), act::fadeOut(0.3), act::backOut(act::scaleTo(0.3, 1))),
        [this] { greetIfNew(creatures_[openIndex_]); }, act::wait(0.05), [this] { finishReveal(); },
        act::removeSelf()));
    icon->runAction(act::seq(act::backOut(act::scaleTo(0.3, 1.2f)), act::scaleTo(0.1, kCellScale)));
    flashOver(result, *icon);
}

void ActionGachaLayer::finishReveal() {
    ++openIndex_;
    busy = false;
}

void ActionGachaLayer::greetIfNew(ZqObjMob* creature) {
    ZqData* data = ZqData::getInstance();
    // A creature drawn twice at once is greeted only the first time, because the first copy has
    // entered the history when the second is uncovered.
    if (data->checkMobHistory(creature->masterId)) return;
    if (MobStatusLayer* detail = MobStatusLayer::create(creature)) {
        detail->setDetail(false);
        detail->setNew(true);
        pushModal(detail, z::Detail);
    }
    data->addMobHistory(creature->masterId);
}

void ActionGachaLayer::askToKeep() {
    AlertView::ask(
        this, gacha_->name, "このガチャのみ\nやり直すことが可能です。\n\n今でてきたヴァルノトで\nよろしいですか？",
        [this] { keepTrial(); },
        [this] {
            // A redraw opens the gacha again and closes this scene; busy stays set, so no touch
            // gets in between.
            scene->goGacha();
            onExitTrasition();
        });
}

void ActionGachaLayer::keepTrial() {
    // Set before the commit, so that the new step is already pending when the request is made.
    ZqDataStore::getInstance()->setDataCash(ZqDataStore::kTutorialStep, TutorialNo::Farewell);
    ZqApiShop::PreGachaCommit(whileAlive(this, [this](ApiStatus status) {
        if (status.ok()) {
            scene->getMainMenu()->touchMenu(MainSceneMenu::kHome, false);
            return onExitTrasition();
        }
        // Left pending, the step would go out with a redraw and end the trial without a creature. Nothing else
        // has been pending since the draw's reply.
        ZqDataStore::getInstance()->clearUpdateDate(false);
        busy = false;
    }));
}

void ActionGachaLayer::onExitTrasition() {
    removeChildByTag(kShade);
    fadeOut(centreGroup_, 0.2f);
    for (const Pair& pair : {middle_, lower_, upper_}) {
        fadeOut(pair.left, 0.2f);
        fadeOut(pair.right, 0.2f);
    }
    onExitTrasitionModal(0.3f);
}
