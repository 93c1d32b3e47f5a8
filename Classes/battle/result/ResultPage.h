#pragma once

#include "Classes/ui/Widgets.h"

class BattleResult;

/// One page of the results. Its children tagged `kAutoFadeTag` fade out when it leaves.
class ResultPage : public Layer {
public:
    /// Call it before adding the page, which stays empty otherwise.
    void setResultLayer(BattleResult* layer) { result = layer; }

    void onEnter() override;

protected:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr Rgba kTitleOutline{130, 90, 80, 255};

    /// Builds the page, which clears `busy` when it is ready for taps.
    virtual void build() = 0;
    /// A tap anywhere, while the page is not busy.
    virtual void onTap() {}

    /// Adds the plate with the page's title, hidden. Returns the action that shows it.
    Action addHead(const std::string& title);
    /// Fades the page out and removes it.
    void leave();

    BattleResult* result = nullptr;
    bool busy = true;
};
