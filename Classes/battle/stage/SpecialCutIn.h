#pragma once

#include "Classes/Engine.h"

class ZqObjMob;

/// The cut-in before a special skill: a band opens across the darkened screen and the creature sweeps through it.
/// It removes itself; nothing waits for it but by its length.
class SpecialCutIn final : public LayerColor {
public:
    static constexpr float kSeconds = 3.2f;

    static SpecialCutIn* create(const ZqObjMob& creature);
    explicit SpecialCutIn(const ZqObjMob& creature);

private:
    void addBand();
    void addCard(const ZqObjMob& creature);
    void addFigure(const ZqObjMob& creature);
    void addFlash();
    void addFineStreak();
    void addWideStreak();
    Sprite* addStreak(Vec2 place, float scale, float run);
};
