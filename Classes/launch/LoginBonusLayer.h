#pragma once

#include "Classes/Engine.h"
#include "Classes/model/records/ZqObjBonus.h"

/// The daily login bonus: a wheel of the period's rewards turns to today's, which is revealed and then announced.
class LoginBonusLayer final : public Layer {
public:
    static LoginBonusLayer* create() { return createNode<LoginBonusLayer>(); }

    void onEnter() override;
    void setBonus(ZqObjBonus* todaysBonus) { bonus = todaysBonus; }

    /// Runs once: after the announcement, or as the layer is added when there is no reward to show.
    std::function<void()> doneCallback;

private:
    ZqObjDrop* todaysReward() const;
    Node* addWheel();
    void turnWheel(Node* wheel);
    void reveal();
    void onTap();
    void finish() const;

    bool tapLocked = true;
    RefPtr<ZqObjBonus> bonus;
};
