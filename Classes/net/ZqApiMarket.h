#pragma once

#include "Classes/model/records/ZqObjItem.h"
#include "Classes/model/records/ZqObjMarket.h"
#include "Classes/net/ApiStatus.h"

/// The operations of the player market. The screens raise its counters.
class ZqApiMarket final {
public:
    using ListingsReply = ApiReply<RecordList<ZqObjMarket>>;

    ZqApiMarket() = delete;

    /// The kinds of item on offer.
    static void getItem(const ApiReply<RecordList<ZqObjItem>>& callback);
    /// The listings of one kind.
    static void getMarket(const ZqObjItem* item, const ListingsReply& callback);
    /// Hands back that kind's listings as they are afterwards.
    static void buy(const ZqObjMarket* listing, int count, const ListingsReply& callback);
    /// Puts items up for sale, at `price` for one piece.
    static void open(const ZqObjItem* item, int count, int price, const ApiReply<>& callback);
    /// The player's own listings.
    static void getMyItem(const ListingsReply& callback);
    /// Settles an own listing. Hands back the gold paid out and the listings that remain.
    static void close(const ZqObjMarket* listing, const ApiReply<int, RecordList<ZqObjMarket>>& callback);
};
