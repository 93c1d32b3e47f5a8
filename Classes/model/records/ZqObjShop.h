#pragma once

#include "Classes/model/ZqRecord.h"
#include "Classes/model/records/ZqObjDrop.h"

/// One row of the shop.
class ZqObjShop final : public ZqRecordOf<ZqObjShop> {
public:
    bool init(const Json* json) override;

    bool costsFriendPoints() const { return id > 999; }
    /// The ZqDataStore counter in which the server counts today's purchases.
    std::string dailyCounterKey() const { return std::to_string(id + 300LL); }

    ZqInt id;
    RefPtr<ZqObjDrop> reward;  ///< What it gives; may be null.
    ZqInt price;               ///< In premium currency or friend points.
    ZqInt dailyLimit;          ///< Above 0: purchases allowed in a day.
    ZqInt limited;             ///< Above 0: marked as a limited-time offer.
    ZqInt endTime;             ///< The last second in which it is offered.
};
