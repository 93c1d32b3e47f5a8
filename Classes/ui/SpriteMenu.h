#pragma once

#include <functional>
#include <string>

#include "Classes/Engine.h"

/// The button: a sprite that answers taps and long taps by itself. A touch counts only while it stays on the button
/// and within 25 points of where it began. Every change of the pressed look stops the button's actions, so disable a
/// button before starting its entry motion.
class SpriteMenu final : public Sprite {
public:
    using Callback = std::function<void(SpriteMenu*)>;

    /// Both give null when the picture is missing.
    static SpriteMenu* create(const std::string& file, Callback tap);
    static SpriteMenu* createAtlas(const std::string& frame, Callback tap);

    void onEnter() override;
    void onExit() override;

    /// Sets the colour that the button returns to after a press.
    void setColor(Color color) override;

    SpriteMenu* setLongTapCallback(Callback callback);
    /// Call before the button is added. Buttons in a scroll view pass false, so that a drag still scrolls.
    SpriteMenu* setSwallowTouch(bool swallow);

    bool getEnable() const { return enable; }
    /// A disabled button lets its touches through; with `changeLook` it also looks pressed.
    void setEnable(bool enabled, bool changeLook = true);

    /// Centres the label on the button.
    Label* addLabel(Label* label);
    /// Runs the action with the button disabled until it ends.
    void runActionSafe(const Action& action);

private:
    bool onTouchBegan(const Touch& touch);
    void onTouchEnded();
    void dropPress();
    void onHeld();
    bool isOnButton(const Touch& touch) const;
    void setPressed(bool on);

    Callback tapCallback;
    Callback longTapCallback;
    bool pressed = false;
    bool enable = true;
    bool swallowTouch = true;
    Rect touchRect;
    Vec2 touchStart;
    Color baseColor{255, 255, 255};
};
