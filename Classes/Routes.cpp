/*
 * Binds the hub's screen names to the layers behind them and takes a saved battle from disk to a
 * scene. The existence test does not open the file, so a battle that cannot go on comes to light
 * in readSavedBattle, whose createScene then gives null.
 */
#include "Classes/Routes.h"

#include "Classes/battle/BattleData.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/growth/MobMenuLayer.h"
#include "Classes/growth/skill/SkillMenuLayer.h"
#include "Classes/launch/home/EventLayer.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/launch/settings/OtherMenuLayer.h"
#include "Classes/shop/friends/FriendListLayer.h"
#include "Classes/shop/gacha/GachaLayer.h"
#include "Classes/shop/gacha/GachaPreLayer.h"
#include "Classes/shop/menu/ShopMenuLayer.h"
#include "Classes/shop/store/PointListLayer.h"

namespace routes {

MainLayers* create(Screen screen) {
    switch (screen) {
        case Screen::Home: return HomeLayer::create();

        case Screen::Creatures: return MobMenuLayer::create();

        case Screen::Skills: return SkillMenuLayer::create();

        case Screen::Gacha: return GachaLayer::create();
        case Screen::TrialGacha: return GachaPreLayer::create();

        case Screen::Shop: return ShopMenuLayer::create();
        case Screen::Store: return PointListLayer::create();

        case Screen::OtherMenu: return OtherMenuLayer::create();
        case Screen::EventPage: return EventLayer::create();

        case Screen::FriendRequests: return FriendListLayer::create(ZqObjFriend::kRequestReceived);
    }
    // Each enumerator has its case above, so this is reached only by a value cast from outside the
    // enumeration.
    return nullptr;
}

bool hasSavedBattle() {
    return BattleData::checkSaveData();
}

void discardSavedBattle() {
    BattleData::removeSaveData();
}

SavedBattleRoute readSavedBattle() {
    std::optional<SavedBattle> battle = BattleData::read();
    // An unusable file still yields a callable function, so the caller has one thing to test: the
    // scene it returns.
    if (!battle) return {{}, [] { return nullptr; }};
    const RefVector<ZqObjStageEnemy>& waves = battle->waves;
    // The wave the battle stopped at: with a stageIndex of 2, the enemies of waves[2] are loaded
    // ahead.
    const auto wave = static_cast<std::size_t>(battle->progress->stageIndex.getInt());
    Assets assets =
        BattleScene::assets(*battle->room, battle->party, wave < waves.size() ? waves[wave].get() : nullptr);
    // The assets have to be worked out before this line, which moves the battle away. The closure
    // then owns it and can outlive this call.
    return {std::move(assets), [battle = std::move(*battle)] { return BattleScene::createResumedScene(battle); }};
}

}  // namespace routes
