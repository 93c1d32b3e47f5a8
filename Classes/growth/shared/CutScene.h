#pragma once

#include "Classes/ui/MainLayers.h"

/// The base of the cut-scenes that show a creature or a skill growing. Push one at z::CutScene; it takes every touch.
class CutScene : public MainLayers {
public:
    void onEnter() override;
    using MainLayers::onExitTrasition;
    /// Closes the cut-scene.
    virtual void onExitTrasition() { onExitTrasitionModal(0.2f); }

protected:
    /// The end of a touch, while the cut-scene is not busy.
    virtual void onTap() { onExitTrasition(); }

    /// Ends onEnterTrasitionModal. A moment later the cut-scene turns busy and runs `start`, unless a tap has closed it
    /// in between.
    void beginTimeline(Callback start);

    /// Adds a picture at that scale, unseen until it is faded in.
    Sprite* addUnseen(Sprite* picture, const Place& place, float scale = 1);
    /// Cuts short whatever `node` is doing, and runs `recoil` from its full size.
    static void bump(Node* node, const Action& recoil);

    /// A star and a ring that add their light to what lies behind them.
    Sprite* addFlare(const Place& place, float scale, int opacity);
    Sprite* addRing(const Place& place, float scale, int opacity);
    /// The rays behind a result, unseen until they run `shine`.
    Sprite* addHalo(const Place& place, float scale);
    /// Fades in and turns for ever.
    static Action shine(float fadeSeconds, int opacity);

    /// A word of a headline: unseen, tilted, and 50 points to the left of where it will land.
    Sprite* addStamp(const std::string& picture, const Place& place, float scale = 1);
    /// The headline of a success, across the middle of the screen and `y` above its centre.
    std::vector<Node*> addSuccessStamps(float y);
    /// For the cut-scene to run: lands the words one after another, in 0.15 s each.
    static Action landStamps(const std::vector<Node*>& stamps);
    /// For the cut-scene to run: fades the words out together and removes them.
    static Action liftStamps(const std::vector<Node*>& stamps);

    static Action sound(int number);

private:
    Sprite* addLight(const std::string& picture, const Place& place, float scale, int opacity);
};
