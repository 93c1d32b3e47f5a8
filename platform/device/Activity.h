#pragma once

#include <functional>
#include <string>

namespace engine {

/// What a store hands over for a paid purchase.
struct SignedReceipt {
    std::string receipt;
    std::string signature;
};

/// The desktop's stand-in for the phone's activity: the browser, the analytics log, the push token and the store.
/// Call it on the main thread. It calls the native entries later, from a thread of its own.
class Activity final {
public:
    /// The activity's way into the game. An entry must hand its work to the main thread before it returns.
    struct NativeEntries {
        std::function<void(const std::string& token)> setDeviceToken;
        std::function<void(const std::string& receipt, const std::string& signature)> finishPurchaseSuccess;
        std::function<void()> finishPurchaseFailed;
    };
    using ReceiptIssuer = std::function<SignedReceipt(const std::string& productId)>;
    using Browser = std::function<void(const std::string& url)>;

    Activity() = delete;

    /// Also reports this installation's push token through `setDeviceToken`.
    static void setNativeEntries(NativeEntries entries);
    /// How the store writes receipts. Without an issuer every purchase fails.
    static void setReceiptIssuer(ReceiptIssuer issuer);
    /// Where `openURL` sends addresses. There is none until the program sets one, so no test opens a real browser.
    static void setBrowser(Browser browser);
    /// The desktop's browser, started without a shell.
    static void openInSystemBrowser(const std::string& url);

    /// Opens an http(s) address outside the game; any other address is refused.
    static void openURL(const std::string& url);
    /// Appends the event to the local event log.
    static void setLogEventValue(const std::string& name, int value);
    /// Asks the player to confirm, then answers through exactly one of the two purchase entries.
    static void startPurchase(const std::string& productId);
    /// Reports again each purchase that was paid but had not reached the game when it last ended.
    static void restorePurchase();
    /// For the work that the success entry posts, when it could not store the purchase: the store then keeps it.
    static void leaveUnfinished(const SignedReceipt& purchase);
};

}  // namespace engine
