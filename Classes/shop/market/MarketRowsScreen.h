#pragma once

#include <string>

#include "Classes/model/records/ZqObjMarket.h"
#include "Classes/net/ZqApiMarket.h"
#include "Classes/ui/ListScreen.h"

/// A market screen that is a column of listings, each of which opens a dialog.
class MarketRowsScreen : public ListScreen {
public:
    void onEnterTrasition(Callback done) override;

    void reloadScrollView(const RecordList<ZqObjMarket>& markets);

protected:
    /// Adds the back button and asks the server for the listings.
    virtual void start() = 0;
    /// The text of a row's bottom strip.
    virtual std::string footerOf(const ZqObjMarket& market) const = 0;
    virtual void openListing(ZqObjMarket* market) = 0;

    /// Raises the loading overlay, and gives the callback for the request of `start`.
    ZqApiMarket::ListingsReply showWhenFetched();

private:
    void addRow(ZqObjMarket* market, int index);
};
