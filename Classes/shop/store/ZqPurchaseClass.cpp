#include "Classes/shop/store/ZqPurchaseClass.h"

#include "Classes/model/ZqNativeClass.h"
#include "Classes/net/ZqApiPurchase.h"
#include "Classes/shop/store/PendingReceipts.h"
#include "platform/core/Files.h"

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
    // What was read may still be on its way to the disk, and the server must not hear of a receipt before that.
    engine::Files::afterSaves([this, pending = std::move(pending), errand = ++errand_] { check(pending, {}, errand); });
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
    // Without a product this is an unfinished purchase that the store has found, and nobody waits for it.
    const int errand = currentProduct_ ? errand_ : kNoErrand;
    // The check goes out only once the receipt is on the disk, so that the server never credits one that a kill could
    // still take from the device. One that could not be kept is sent all the same, and the store's ledger, which lets
    // go of a purchase only after this has run (see Activity), keeps it unfinished.
    pendingReceipts::keep(purchase, [this, purchase, errand](bool kept) {
        if (!kept) engine::Activity::leaveUnfinished(purchase);
        check({purchase}, {}, errand);
    });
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
