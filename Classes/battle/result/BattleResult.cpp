#include "Classes/battle/result/BattleResult.h"

#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/result/ReturnToHub.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "platform/render/TextureCache.h"

Scene* BattleResult::createScene(const std::function<void(BattleResult*)>& setUp) {
    auto* result = createNode<BattleResult>();
    Scene* scene = Zq::createScene(result);
    setUp(result);
    return scene;
}

void BattleResult::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    endRestult();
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
