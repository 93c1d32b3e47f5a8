#pragma once

#include "Classes/model/ZqRecord.h"
#include "Classes/model/master/ZqMstSkill.h"

/// A skill set on a creature.
class ZqObjMobSkill final : public ZqRecordOf<ZqObjMobSkill> {
public:
    using ZqRecordOf::make;
    /// A slot of level 1 with skill 0.
    static RefPtr<ZqObjMobSkill> make();

    /// Back to what make() gives.
    void init();
    bool init(const Json* json) override;

    /// Links the skill's master row and returns it.
    ZqMstSkill* setMaster();
    /// What using it costs at this level; 0 without a master.
    int getSpCost() const;

    ZqInt uniqId;  ///< Of the creature that carries it.
    ZqInt skillId;
    ZqInt level;
    bool isSpecial = false;     ///< The slot that a battle makes for the species' special skill.
    RefPtr<ZqMstSkill> master;  ///< Null until setMaster finds it.
};
