#pragma once

#include "Classes/model/ZqRecord.h"

/// The skills that a species may carry.
class ZqMstMobSkill final : public ZqRecordOf<ZqMstMobSkill> {
public:
    bool init(const Json* json) override;

    bool checkSetSkill(int skillId) const;

    ZqInt mobId;
    std::vector<ZqInt> skillIds;  ///< Empty allows every skill.
};
