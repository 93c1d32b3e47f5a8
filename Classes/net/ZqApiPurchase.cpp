/*
 * Turns the store's two operations into requests: one reads the packs from the reply's "p" block,
 * the other submits a receipt together with its signature.
 */
#include "Classes/net/ZqApiPurchase.h"

#include "Classes/net/ApiRequest.h"

void ZqApiPurchase::get(const ApiReply<RecordList<ZqMstPurchase>>& callback) {
    ApiRequest("/purchase/get")
        .with("device", ApiRequest::kDeviceKind)
        .fetch(callback, [](const Json& root, const auto& done) {
            done(ApiStatus::Ok, ZqMstPurchase::makeVector(root.get("p")));
        });
}

void ZqApiPurchase::finish(const std::string& receipt, const std::string& signature, const ApiReply<>& callback) {
    // The code from loadWithCode goes along here in place of the session token.
    ApiRequest::withoutToken("/purchase/finish_and")
        .with("code", ZqData::loadWithCode())
        .with("receipt", receipt)
        .with("signature", signature)
        .outliveTitle()
        .send(callback);
}
