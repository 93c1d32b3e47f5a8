#pragma once

#include "Classes/Engine.h"

class TalkLayer;

/// One of the guide's tutorial talks, over a dimmed screen. Add it at z::Tutorial; it removes itself.
class TutorialLayer final : public Layer {
public:
    enum kTalk : int {
        Quest = 1,  ///< Home, before the first quest.
        Battle1,    ///< Attacking.
        Battle2,    ///< Locking on.
        Battle3,    ///< Skills.
        Battle4,    ///< Elements.
        Battle5,    ///< The boss.
        Result,
        MobMix1,  ///< Home, before the first fusion.
        MobMix2,  ///< Choosing the base.
        MobMix3,  ///< Choosing the materials.
        MobMix4,  ///< After the fusion.
        Gacha1,   ///< Home, before the trial gacha.
        Gacha2,   ///< The trial gacha's screen.
        Gacha3,   ///< After the draw.
        BadEnd1,  ///< Home: the farewell.
    };

    /// `endCallback` runs once, after the last line and before the overlay fades.
    static TutorialLayer* create(kTalk talk, std::function<void()> endCallback = {});
    TutorialLayer(kTalk talk, std::function<void()> endCallback);

    void onEnter() override;
    void onExitTrasition();

private:
    std::string playLine(int line);

    std::function<void()> endCallback;
    kTalk talk;
    Weak<TalkLayer> talkLayer;
};
