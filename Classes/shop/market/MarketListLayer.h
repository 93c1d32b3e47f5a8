#pragma once

#include "Classes/shop/market/MarketGridScreen.h"

/// The kinds of item that are on sale now.
class MarketListLayer final : public MarketGridScreen {
public:
    static MarketListLayer* create() { return createNode<MarketListLayer>(); }

    bool init() override;
    void onEnterTrasition(Callback done) override;

private:
    void onFetched(ApiStatus status, const RecordList<ZqObjItem>& kinds);
    void openItem(ZqObjItem* item) override;
};
