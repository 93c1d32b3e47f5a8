#pragma once

#include "Classes/Engine.h"

class ZqObjMob;

/// Adds the caption, number and gauge that tell how far the creature is from its next level, were it to gain `gain`.
void addExpGauge(Node* parent, const ZqObjMob& creature, int gain = 0);
