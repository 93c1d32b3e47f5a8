#pragma once

#include "Classes/model/ZqRecord.h"
#include "Classes/model/records/ZqObjDrop.h"

/// Today's login bonus.
class ZqObjBonus final : public ZqRecordOf<ZqObjBonus> {
public:
    bool init(const Json* json) override;

    ZqInt dayCount;              ///< The index of today's reward in `drops`, from 0.
    RefVector<ZqObjDrop> drops;  ///< The rewards of all days, in order.
};
