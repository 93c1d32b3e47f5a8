#pragma once

#include "Classes/ui/ListScreen.h"

class ZqObjDrop;
class ZqObjShop;

/// The shop's entries that are on offer now: those for premium currency, or those for friend points.
class ShopItemListLayer final : public ListScreen {
public:
    enum kMode : int { kPurchase, kExchange };

    static ShopItemListLayer* create(kMode mode = kPurchase);

    void onEnterTrasition(Callback done) override;

private:
    static std::string _getDropName(const ZqObjDrop& reward);

    void reloadScrollView();
    void reloadPointPanel();
    bool isListed(const ZqObjShop& entry) const;
    void _addRow(ZqObjShop* entry, int index);
    void _startShopBuy(ZqObjShop* entry);
    void buy(const ZqObjShop* entry);

    bool isExchange() const { return mode_ == kExchange; }
    const char* title() const { return isExchange() ? "ポイント交換" : "アイテム購入"; }

    kMode mode_ = kPurchase;
    Weak<Node> pointPanel_;
};
