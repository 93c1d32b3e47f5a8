#pragma once

#include "Classes/growth/shared/CutScene.h"
#include "Classes/growth/specup/SpecupMobLayer.h"

/// The cut-scene of over-clocking: base and material leap into each other, and the base comes out of the flash. A tap
/// after that announces the result and ends the flow.
class ActionSpecupLayer final : public CutScene {
public:
    static ActionSpecupLayer* create(SpecupMobLayer* owner) { return createNode<ActionSpecupLayer>(owner); }
    explicit ActionSpecupLayer(SpecupMobLayer* owner) : owner_(owner) {}

    void onEnterTrasitionModal(float delay) override;

private:
    void onTap() override;
    void startSpecup();
    /// The creature appears after `entry` seconds, and later jumps by `leap` to the meeting point.
    void addLeaper(const ZqObjMob* creature, const Place& place, double entry, Vec2 leap, float height,
                   const Action& onLanding);
    void addFlash();
    void addResult();
    void glow();
    void showBanners();

    Weak<SpecupMobLayer> owner_;
};
