#pragma once

#include "Classes/Engine.h"

// The plates that pass over the battle scene for a moment, and remove themselves.

void showSkillCaption(Node* scene, const std::string& skillName);
/// Tells that the quest's turn limit has been passed.
void showPenaltyCaption(Node* scene);
