#pragma once

class ZqObjMob;

namespace fuzz {

// Most fields of a record do harm only when a screen computes with them. These ask what the screens ask.

void readCreature(ZqObjMob& mob);
/// The player, what they own, and the tables.
void readGameState();

}  // namespace fuzz
