#pragma once

#include <string>
#include <vector>

class Player;

/// Steps through the screens behind the creature menu. Creatures are named by their unique ids.
namespace growthSteps {

/// The usage counter under that key of ZqDataStore.
int counter(const char* key);

/// From anywhere in the hub, through the creature menu, to the entry with that caption.
void openEntry(Player& player, const std::string& caption);
/// Waits for a first-visit help page and closes it.
void closeHelp(Player& player);
/// Taps the creature in the grid on the screen, scrolling to it first.
void pickCreature(Player& player, int uniqId);

/// On the fusion screen: ticks the materials and returns to it.
void chooseMaterials(Player& player, const std::vector<int>& uniqIds);
/// On the fusion screen: presses start, and taps the cut-scene away once it shows its result.
void fuse(Player& player);
/// From the tutorial's home screen, its talk over, to the fusion screen with the leader and one spare creature.
void prepareFusionLesson(Player& player);
/// From there through the fusion and the talk after it, back to the home screen, where the next talk begins.
void finishFusionLesson(Player& player);

}  // namespace growthSteps
