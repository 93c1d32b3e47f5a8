#pragma once

#include "Classes/model/ZqRecord.h"

/// One of an enemy's moves.
class ZqObjEnemySkill final : public ZqRecordOf<ZqObjEnemySkill> {
public:
    bool init(const Json* json) override;
    ValueMap convertValue() const;

    ZqInt skillId;
    ZqInt weight;  ///< Its chance, in percent points.
};
