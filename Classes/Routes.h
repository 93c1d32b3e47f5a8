#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/Engine.h"
#include "platform/scene/PreparedAssets.h"

class MainLayers;

/// All that the hub knows of the screens and the battle that are built on it.
namespace routes {

enum class Screen { Home, Creatures, Skills, Gacha, TrialGacha, Shop, OtherMenu, Store, EventPage, FriendRequests };

MainLayers* create(Screen screen);

bool hasSavedBattle();
void discardSavedBattle();
/// The battle of the resume file, read once, since each reading draws from the dice: what it shows and plays until its
/// first turn, to be loaded while the hub closes over it, and the making of its scene, null when the file is unusable.
struct SavedBattleRoute {
    Assets assets;
    std::function<Scene*()> createScene;
};
SavedBattleRoute readSavedBattle();

}  // namespace routes
