#include "platform/device/Activity.h"

#include <SDL.h>

#include <random>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Worker.h"
#include "platform/device/EventLog.h"
#include "platform/device/StoreLedger.h"
#include "platform/device/StoreSheet.h"
#include "platform/net/Url.h"

namespace engine {
namespace {

struct Hooks {
    Activity::NativeEntries entries;
    Activity::ReceiptIssuer issuer;
    Activity::Browser browser;
};

Hooks& hooks() {
    static Hooks instance;
    return instance;
}

std::set<std::string> leftUnfinished;  ///< Signatures. Main thread only.

void onActivityThread(std::function<void(const Activity::NativeEntries&)> call) {
    static Worker worker("activity");
    worker.push([call = std::move(call), entries = hooks().entries](const std::stop_token&) { call(entries); });
}

/// No push service is involved: the token is a random name that this installation keeps.
std::string pushToken() {
    constexpr const char* kKey = "activity.pushToken";
    if (Preferences::getString(kKey).empty()) {
        std::random_device random;
        Preferences::set(kKey, fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random()));
    }
    return Preferences::getString(kKey);
}

void reportPaid(const SignedReceipt& purchase) {
    onActivityThread([purchase](const Activity::NativeEntries& entries) {
        if (!entries.finishPurchaseSuccess) return;
        entries.finishPurchaseSuccess(purchase.receipt, purchase.signature);
        // This runs after the work that the entry has posted, and waits for the saves that the game made in it: then
        // the game has a copy of its own on the disk, or has left the purchase unfinished.
        MainThread::post([purchase] {
            Files::afterSaves([purchase] {
                if (leftUnfinished.erase(purchase.signature) == 0) StoreLedger::remove(purchase);
            });
        });
    });
}

void reportFailed() {
    onActivityThread([](const Activity::NativeEntries& entries) {
        if (entries.finishPurchaseFailed) entries.finishPurchaseFailed();
    });
}

void pay(const std::string& productId) {
    const SignedReceipt purchase = hooks().issuer(productId);
    StoreLedger::add(purchase, [purchase](bool kept) { kept ? reportPaid(purchase) : reportFailed(); });
}

}  // namespace

void Activity::setNativeEntries(NativeEntries entries) {
    hooks().entries = std::move(entries);
    onActivityThread([token = pushToken()](const NativeEntries& registered) {
        if (registered.setDeviceToken) registered.setDeviceToken(token);
    });
}

void Activity::setReceiptIssuer(ReceiptIssuer issuer) {
    hooks().issuer = std::move(issuer);
}

void Activity::setBrowser(Browser browser) {
    hooks().browser = std::move(browser);
}

void Activity::openInSystemBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) log::info("no browser could be started for {}", url);
}

void Activity::openURL(const std::string& url) {
    const std::optional<Url> address = Url::parse(url);
    if (!address) return log::info("refused to open an address that is not http(s)");
    appendToEventLog("open " + address->text);
    if (hooks().browser) hooks().browser(address->text);
}

void Activity::setLogEventValue(const std::string& name, int value) {
    appendToEventLog(fmt::format("event {} {}", name, value));
}

void Activity::startPurchase(const std::string& productId) {
    if (!hooks().issuer || productId.empty()) return reportFailed();
    StoreSheet::show(productId, [productId](bool bought) { bought ? pay(productId) : reportFailed(); });
}

void Activity::leaveUnfinished(const SignedReceipt& purchase) {
    leftUnfinished.insert(purchase.signature);
}

void Activity::restorePurchase() {
    for (const SignedReceipt& purchase : StoreLedger::unfinished()) reportPaid(purchase);
}

}  // namespace engine
