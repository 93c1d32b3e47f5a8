#pragma once

#include "Classes/shop/store/ZqPurchaseClass.h"
#include "Classes/ui/ListScreen.h"

/// The store: the packs of premium currency. On entry it also sends any receipt that the server has not confirmed.
class PointListLayer final : public ListScreen {
public:
    static PointListLayer* create() { return createNode<PointListLayer>(); }

    using MainLayers::onEnterTrasition;
    void onEnterTrasition(Callback done) override;
    void onExit() override;

private:
    void addPageButton(const std::string& caption, const std::string& pageId, float x);
    void onProducts(ApiStatus status, RecordList<ZqMstPurchase> products);
    /// Returns the number of rows.
    int reloadScrollView();
    void _addRow(ZqMstPurchase* product, int index);

    void restorePurchases();
    void buy(ZqMstPurchase* product);
    /// Shows the result of a purchase, or of a resent receipt, which has no product, and ends the loading overlay.
    void finishPurchase(ZqPurchaseClass::Status status, const ZqMstPurchase* product);

    RecordList<ZqMstPurchase> products_;
};
