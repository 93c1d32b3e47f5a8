#pragma once

#include "Classes/model/ZqRecord.h"

/// One evolution route. A species may have several.
class ZqMstMobEvo final : public ZqRecordOf<ZqMstMobEvo> {
public:
    bool init(const Json* json) override;

    ZqInt fromId;
    ZqInt toId;
    std::vector<ZqInt> materialIds;  ///< One species id for each creature consumed.
};
