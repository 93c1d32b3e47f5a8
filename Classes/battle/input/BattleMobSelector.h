#pragma once

#include <functional>

#include "Classes/model/battle/ZqObjMember.h"

class BattleScene;

/// Asks which of the party a skill is meant for. A touch anywhere else closes it without an answer.
class BattleMobSelector final : public Layer {
public:
    using Callback = std::function<void(ZqObjMember*)>;

    /// `chosen` runs at most once, after the overlay has faded.
    static BattleMobSelector* create(BattleScene* scene, Callback chosen);
    BattleMobSelector(BattleScene* scene, Callback chosen);

    void onEnter() override;
    void onExitTransition();

private:
    void addChoice(ZqObjMember* member, int index);

    BattleScene* scene_;
    RefPtr<ZqObjMember> choice_;
    Callback chosen_;
};
