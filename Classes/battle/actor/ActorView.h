#pragma once

#include "Classes/battle/stage/BattleEffects.h"
#include "Classes/model/battle/ZqObjStatus.h"
#include "Classes/ui/Widgets.h"

/// What the figures of both sides share: the node that carries a fighter's picture, gauges and effects.
class ActorView : public Node {
public:
    /// The z-order and tag of an effect that plays on a fighter.
    static constexpr int kEffectTag = 30;

    /// Plays the effect once on the middle of the figure, with the sounds of its key frames.
    AnimationPlayer* addEffect(const BattleEffect& effect);
    /// Adds the buff, with its effect, if `row` is a buff row aimed at `target`, a SkillTarget.
    void addBuff(const ZqMstSkillValue* row, int target, int level);
    /// Shows the buffs that the fighter has now.
    virtual void resetBuffs() = 0;

protected:
    static constexpr Color kHealthyColor{177, 242, 140};
    static constexpr Color kDangerColor{253, 19, 5};

    /// Takes the size of the picture. The subclass keeps the record that holds `status`.
    ActorView(ZqObjStatus& status, const Node& picture);

    void showBuffIcons(Node* holder, const Place& place) const;
    /// Red for damage and green for a heal, which is a negative amount.
    static TextStyle amountStyle(int amount, float size, Color damageColor, int outlineWidth);

private:
    ZqObjStatus& status_;
};
