#pragma once

#include "Classes/growth/shared/CutScene.h"
#include "Classes/growth/unlimit/UnlimitMobLayer.h"

/// The cut-scene of a limit break, played over the limit-break screen: one item for each step jumps onto the creature's
/// icon, the screen shows the new state in a flash, and an alert names the new cap.
class ActionUnlimitLayer final : public CutScene {
public:
    static ActionUnlimitLayer* create(UnlimitMobLayer* owner, const ZqMstItem* item) {
        return createNode<ActionUnlimitLayer>(owner, item);
    }
    ActionUnlimitLayer(UnlimitMobLayer* owner, const ZqMstItem* item)
        : owner_(owner), item_(item), steps_(owner->getCount()) {}

    void onEnterTrasitionModal(float delay) override;
    void onExitTrasition() override { onExitTrasitionModal(0.1f); }

private:
    void onTap() override;
    void startUnlimit();
    void throwItem(int index, Node* statusIcon);
    void flash();
    void announce();

    Weak<UnlimitMobLayer> owner_;
    RefPtr<const ZqMstItem> item_;
    int steps_;
    Vec2 target_;
};
