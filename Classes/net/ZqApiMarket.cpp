/*
 * Runs the player market. Listings are not kept in ZqData: they pass from the reply to the
 * callback. Operations that alter the player's belongings apply the common blocks before they
 * report, so the callback already sees the new state.
 */
#include "Classes/net/ZqApiMarket.h"

#include "Classes/net/ApiRequest.h"

namespace {

// Serves as a whole `fetch` handler, and also as the last step of `buy`, after the common blocks.
void reportListings(const Json& root, const ZqApiMarket::ListingsReply& done) {
    done(ApiStatus::Ok, ZqObjMarket::makeVector(root.get("mk")));
}

}  // namespace

void ZqApiMarket::getItem(const ApiReply<RecordList<ZqObjItem>>& callback) {
    ApiRequest("/market/get").fetch(callback, [](const Json& root, const auto& done) {
        done(ApiStatus::Ok, ZqObjItem::makeVector(root.get("mk")));
    });
}

void ZqApiMarket::getMarket(const ZqObjItem* item, const ListingsReply& callback) {
    ApiRequest("/market/item").with("item", item->itemId).fetch(callback, reportListings);
}

void ZqApiMarket::buy(const ZqObjMarket* listing, int count, const ListingsReply& callback) {
    ApiRequest("/market/buy")
        .with("id", listing->listingId)
        .with("count", count)
        .fetch(callback, [](const Json& root, const auto& done) {
            ApiRequest::applyCommonBlocks(root);
            reportListings(root, done);
        });
}

void ZqApiMarket::open(const ZqObjItem* item, int count, int price, const ApiReply<>& callback) {
    // The server gets the price of one piece, not the total: 5 pieces at 200 send `count` 5 and
    // `money` 200.
    ApiRequest("/market/open").with("item", item->itemId).with("count", count).with("money", price).send(callback);
}

void ZqApiMarket::getMyItem(const ListingsReply& callback) {
    ApiRequest("/market/my").fetch(callback, reportListings);
}

void ZqApiMarket::close(const ZqObjMarket* listing, const ApiReply<int, RecordList<ZqObjMarket>>& callback) {
    ApiRequest("/market/close").with("id", listing->listingId).fetch(callback, [](const Json& root, const auto& done) {
        // Comes first so that the gold is up to date when the callback shows the amount paid out.
        ApiRequest::applyCommonBlocks(root);
        done(ApiStatus::Ok, root.getInt("r"), ZqObjMarket::makeVector(root.get("mk")));
    });
}
