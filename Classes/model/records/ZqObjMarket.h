#pragma once

#include "Classes/model/ZqRecord.h"

/// One listing on the player market.
class ZqObjMarket final : public ZqRecordOf<ZqObjMarket> {
public:
    /// An empty array gives an empty list.
    static RecordList<ZqObjMarket> makeVector(const Json* array) { return makeVectorKeepingEmpty(array); }

    bool init(const Json* json) override;

    std::string listingId;
    ZqInt itemId;
    ZqInt count;        ///< Pieces still for sale.
    ZqInt listedCount;  ///< Pieces put up at first.
    ZqInt price;        ///< Gold for one piece.
    std::string sellerName;
};
