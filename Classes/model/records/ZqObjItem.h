#pragma once

#include "Classes/model/ZqRecord.h"

/// A stack of one item.
class ZqObjItem final : public ZqRecordOf<ZqObjItem> {
public:
    /// An empty array gives an empty list.
    static RecordList<ZqObjItem> makeVector(const Json* array) { return makeVectorKeepingEmpty(array); }

    bool init(const Json* json) override;

    ZqInt itemId;
    ZqInt count;
};
