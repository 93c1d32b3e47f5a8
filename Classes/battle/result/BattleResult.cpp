/*
 * Hosts the result pages over a moving background and holds the battle's outcome for them to read.
 * createScene() makes the layer and lets the caller fill it in. The first page comes when the
 * scene transition has finished, and the pages then call startDrop(), startFriend() and
 * endRestult() to move on. Leaving the scene drops the guest list and the textures.
 */
#include "Classes/battle/result/BattleResult.h"

#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/result/ResultDrop.h"
#include "Classes/battle/result/ResultGuest.h"
#include "Classes/battle/result/ResultQuest.h"
#include "Classes/battle/result/ReturnToHub.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/MainScene.h"
#include "platform/render/TextureCache.h"

Scene* BattleResult::createScene(const std::function<void(BattleResult*)>& setUp) {
    auto* result = createNode<BattleResult>();
    Scene* scene = Zq::createScene(result);
    // init() has already run by now, so it cannot use what setUp provides. The pages can, as they
    // are built only after the transition.
    setUp(result);
    return scene;
}

bool BattleResult::init() {
    if (!Layer::init()) return false;
    setContentSize(designSize());
    addSprite(this, "100/012.png", at::centre());
    addPattern();
    return true;
}

/// Each disc slides onto the place of its neighbour and jumps back, so the pattern seems to move without end.
void BattleResult::addPattern() {
    constexpr float kTile = 230;
    constexpr float kStep = kTile / 2;
    // A disc moves by (115, -115) in five seconds and jumps back in no time. In the first tile one
    // starts at (0, 230) and ends at (115, 115), where the second began. That one ends at (230,
    // 0), the start of a disc one column right and one row down.
    const Action slide = act::forever(act::seq(act::moveBy(5, {kStep, -kStep}), act::moveBy(0, {-kStep, kStep})));
    const int columns = static_cast<int>(getContentSize().width / kTile + 1);
    const int rows = static_cast<int>(getContentSize().height / kTile + 2);
    for (int tile = 0; tile < columns * rows; ++tile) {
        const Vec2 corner{kTile * static_cast<float>(tile % columns), kTile * static_cast<float>(tile / columns)};
        // Each tile holds two discs, half a tile apart both ways. The step must stay half of
        // kTile, or the jump back would show.
        for (const Vec2 place : {corner + Vec2{0, kTile}, corner + Vec2{kStep, kStep}}) {
            addSprite(this, "100.041.png", at::bottom(place.x, place.y, 0).anchor(1, 1))->runAction(slide);
        }
    }
}

void BattleResult::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // The hub that follows would otherwise decode its frame and home's figure as it comes.
    hubPictures_.emplace(MainScene::pictures());
    showPage(ResultQuest::create());
}

void BattleResult::startDrop() {
    showPage(ResultDrop::create());
}

void BattleResult::startFriend() {
    showPage(ResultGuest::create());
}

void BattleResult::showPage(ResultPage* page) {
    // The page needs its result layer first: addChild() on a running layer enters the page at
    // once, and ResultPage::onEnter() builds nothing without it.
    page->setResultLayer(this);
    addChild(page, 1);
}

void BattleResult::onExit() {
    ZqData::getInstance()->guests.reset();
    Layer::onExit();
    SpriteFrameCache::removeSpriteFrames(kBattleSheet);
    TextureCache::removeAllTextures();
}

void BattleResult::endRestult() {
    returnHome();
}
