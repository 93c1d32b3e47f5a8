#include "Classes/model/ZqNativeClass.h"

#include "Classes/model/ZqHooks.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Preferences.h"
#include "platform/device/Activity.h"

using engine::Activity;
using engine::MainThread;

namespace {

constexpr int kPurchasePaid = 200;
constexpr int kPurchaseFailed = 500;

// The activity calls these three on a thread of its own.

void nativeSetDeviceToken(const std::string& token) {
    engine::log::debug("nativeSetDeviceToken");
    MainThread::post([token] { ZqNativeClass::setDeviceToken(token); });
}

void nativeFinishPurchaseSuccess(const std::string& receipt, const std::string& signature) {
    engine::log::debug("nativeFinishPurchaseSuccess");
    MainThread::post([receipt, signature] { ZqHooks::get().finishPurchase(kPurchasePaid, receipt, signature); });
}

void nativeFinishPurchaseFailed() {
    engine::log::debug("nativeFinishPurchaseFailed");
    MainThread::post([] { ZqHooks::get().failPurchase(kPurchaseFailed); });
}

}  // namespace

void ZqNativeClass::registerNativeEntries() {
    Activity::setNativeEntries({.setDeviceToken = nativeSetDeviceToken,
                                .finishPurchaseSuccess = nativeFinishPurchaseSuccess,
                                .finishPurchaseFailed = nativeFinishPurchaseFailed});
}

void ZqNativeClass::openURL(const std::string& url) {
    Activity::openURL(url);
}

void ZqNativeClass::setLogEventValue(const std::string& name, int value) {
    Activity::setLogEventValue(name, value);
}

void ZqNativeClass::startPurchase(const std::string& productId) {
    Activity::startPurchase(productId);
}

void ZqNativeClass::addTransactionObserver() {
    Activity::restorePurchase();
}

void ZqNativeClass::setDeviceToken(const std::string& token) {
    engine::Preferences::set(kDeviceTokenKey, token);
}
