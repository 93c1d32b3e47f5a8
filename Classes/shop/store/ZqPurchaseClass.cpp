#include "Classes/shop/store/ZqPurchaseClass.h"

#include "Classes/model/ZqNativeClass.h"
#include "Classes/net/ZqApiPurchase.h"
#include "Classes/shop/store/PendingReceipts.h"

namespace {

constexpr int kNoErrand = -1;

}  // namespace

ZqPurchaseClass* ZqPurchaseClass::getInstance() {
    static ZqPurchaseClass instance;
    return &instance;
}

void ZqPurchaseClass::start(ZqMstPurchase* product, Callback callback) {
    detach();
    currentProduct_ = product;
    callback_ = std::move(callback);
    ZqNativeClass::startPurchase(product->productId);
}

bool ZqPurchaseClass::restore(Callback callback) {
    std::vector<SignedReceipt> pending = pendingReceipts::all();
    if (pending.empty()) return false;
    callback_ = std::move(callback);
    check(std::move(pending), {}, ++errand_);
    return true;
}

void ZqPurchaseClass::detach() {
    currentProduct_ = nullptr;
    callback_ = {};
    ++errand_;
}

void ZqPurchaseClass::finish(Status status, const std::string& receipt, const std::string& signature) {
    if (status != Accepted) return finishError(status);
    const SignedReceipt purchase{receipt, signature};
    // The store's ledger lets go of the purchase only after this has reached the disk (see Activity).
    pendingReceipts::keep(purchase, [purchase](bool kept) {
        if (!kept) engine::Activity::leaveUnfinished(purchase);
    });
    // Without a product this is an unfinished purchase that the store has found, and nobody waits for it.
    check({purchase}, {}, currentProduct_ ? errand_ : kNoErrand);
}

void ZqPurchaseClass::finishError(Status status) {
    report({status});
}

std::string ZqPurchaseClass::getReceipt() {
    return pendingReceipts::newest().receipt;
}

std::string ZqPurchaseClass::getSignature() {
    return pendingReceipts::newest().signature;
}

void ZqPurchaseClass::check(std::vector<SignedReceipt> purchases, std::vector<Status> results, int errand) {
    const SignedReceipt purchase = purchases[results.size()];
    ZqApiPurchase::finish(purchase.receipt, purchase.signature, [=, this](ApiStatus status) mutable {
        if (status.ok()) pendingReceipts::forget(purchase.receipt);
        results.push_back(status.ok() ? Accepted : NotAccepted);
        // A refused receipt must not hold up the others, but without a link they can wait for the next visit.
        if (results.size() < purchases.size() && status != ApiStatus::LinkError) {
            check(purchases, results, errand);
        } else if (errand == errand_) {
            report(results);
        }
    });
}

void ZqPurchaseClass::report(const std::vector<Status>& results) {
    const RefPtr<ZqMstPurchase> product = currentProduct_;
    const Callback callback = callback_;
    detach();
    if (!callback) return;
    for (const Status status : results) callback(status, status == Accepted ? product.get() : nullptr);
}
