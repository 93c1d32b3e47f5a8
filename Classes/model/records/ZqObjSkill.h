#pragma once

#include "Classes/model/ZqRecord.h"
#include "Classes/model/master/ZqMstSkill.h"

/// A stack of one made skill, not yet set on a creature.
class ZqObjSkill final : public ZqRecordOf<ZqObjSkill> {
public:
    /// An empty array gives an empty list.
    static RecordList<ZqObjSkill> makeVector(const Json* array) { return makeVectorKeepingEmpty(array); }

    bool init(const Json* json) override;

    ZqInt skillId;
    ZqInt count;
    RefPtr<ZqMstSkill> master;  ///< Null when the tables lack the skill.
};
