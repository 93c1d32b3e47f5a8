#pragma once

#include "Classes/model/ZqRecord.h"

/// One pack of premium currency in the platform store.
class ZqMstPurchase final : public ZqRecordOf<ZqMstPurchase> {
public:
    bool init(const Json* json) override;

    std::string productId;
    ZqInt amount;
    ZqInt priceYen;
};
