#pragma once

#include "Classes/model/ZqRecord.h"

/// One lottery.
class ZqMstGacha final : public ZqRecordOf<ZqMstGacha> {
public:
    /// The tutorial's trial gacha, which no table holds.
    static RefPtr<ZqMstGacha> makePre();

    bool init(const Json* json) override;

    /// The banner.
    std::string getImagePath() const;
    /// The art that the draw shows.
    std::string getKeyImagePath() const;

    ZqInt id;
    ZqInt gValue;  ///< Sent by the server; nothing reads it.
    std::string name;
    std::string pageId;  ///< The web page that describes it.
    ZqInt price;         ///< Premium currency for one draw.
    ZqInt ticketItemId;  ///< The item that pays for a draw when the price is 0.
    ZqInt endTime;       ///< The last second in which it is offered.
};
