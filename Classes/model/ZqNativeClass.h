#pragma once

#include <string>

/// The way to the app's activity, and back.
class ZqNativeClass final {
public:
    /// The stored setting that holds the push device token.
    static constexpr const char* kDeviceTokenKey = "ZqAPP16_KEY_DTOKEN";

    ZqNativeClass() = delete;

    /// Hands the activity its three ways in: the device token, and a purchase's success and failure, which go on to
    /// ZqHooks on the main thread. Called once at launch.
    static void registerNativeEntries();

    /// Opens an address outside the app.
    static void openURL(const std::string& url);
    /// Records an analytics event.
    static void setLogEventValue(const std::string& name, int value);
    static void startPurchase(const std::string& productId);
    /// Asks the store for purchases that were paid and not yet finished.
    static void addTransactionObserver();
    static void setDeviceToken(const std::string& token);
    /// This platform has no idle timer.
    static void setIdleTimerDisabled(bool /*disabled*/) {}
};
