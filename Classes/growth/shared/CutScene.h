#pragma once

#include "Classes/ui/MainLayers.h"

/// The base of the cut-scenes that show a creature or a skill growing. Push one at z::CutScene; it takes every touch.
class CutScene : public MainLayers {
public:
    void onEnter() override;

protected:
    /// The end of a touch, while the cut-scene is not busy.
    virtual void onTap() = 0;

    /// Ends onEnterTrasitionModal. A moment later the cut-scene turns busy and runs `start`, unless a tap has closed it
    /// in between.
    void beginTimeline(Callback start);

    /// A picture that adds its light to what lies behind it.
    Sprite* addLight(const std::string& picture, const Place& place);
    /// The rays behind a result, unseen until they run `shine`.
    Sprite* addHalo(const Place& place, float scale);
    /// Fades in and turns for ever.
    static Action shine(float fadeSeconds, int opacity);

    /// A word of a headline: unseen, tilted, and 50 points to the left of where it will land.
    Sprite* addStamp(const std::string& picture, const Place& place, float scale = 1);
    /// For the cut-scene to run: lands the words one after another, in 0.15 s each.
    static Action landStamps(const std::vector<Node*>& stamps);
    /// For the cut-scene to run: fades the words out together and removes them.
    static Action liftStamps(const std::vector<Node*>& stamps);

    static Action sound(int number);
};
