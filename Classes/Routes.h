#pragma once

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
/// The battle scene filled from the resume file, or null when that cannot be read.
Scene* createSavedBattle();
/// What a battle from the resume file shows and plays until its first turn, to be loaded while the hub closes over it.
Assets savedBattleAssets();

}  // namespace routes
