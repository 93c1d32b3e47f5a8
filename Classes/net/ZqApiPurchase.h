#pragma once

#include <string>

#include "Classes/model/master/ZqMstPurchase.h"
#include "Classes/net/ApiStatus.h"

/// The operations behind the platform store.
class ZqApiPurchase final {
public:
    ZqApiPurchase() = delete;

    /// The packs on sale.
    static void get(const ApiReply<RecordList<ZqMstPurchase>>& callback);
    /// Has the server check a receipt and credit it. Its caller is no screen, so the callback runs even after a
    /// return to the title.
    static void finish(const std::string& receipt, const std::string& signature, const ApiReply<>& callback);
};
