#pragma once

#include "Classes/Engine.h"

class ZqObjMob;

/// A creature that stands, gently hopping, on a turning magic circle. It takes its parent's size.
class MobStandObject final : public Layer {
public:
    enum Mode {
        kOnPedestal,  ///< Circle, ticking ring and pedestal; takes taps.
        kWithRing,    ///< Circle and ticking ring; takes taps.
        kCircleOnly,
    };
    using TouchCallback = std::function<void(MobStandObject*)>;

    /// Without a creature, the circle stays empty.
    static MobStandObject* create(ZqObjMob* creature, Mode mode);

    void onEnter() override;

    /// The creature's picture; null when there is none, or before the figure has been added.
    Sprite* getMobImage() const;
    void setTouchCallback(TouchCallback callback) { touchCallback = std::move(callback); }
    void changeMob(ZqObjMob* next);
    /// Fades the figure away; it is removed with its owner.
    void actionClose();

private:
    void addCircle();
    void addPicture(float y);
    void addGlow(int tag);
    void flareGlows(const Action& before, int backOpacity, int frontOpacity);
    void putOutGlows();
    void listenForTaps();

    bool touchLocked = true;
    RefPtr<ZqObjMob> creature;
    Mode mode = kOnPedestal;
    TouchCallback touchCallback;
};
