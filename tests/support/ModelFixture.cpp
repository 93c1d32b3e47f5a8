/*
 * Sets up the engine's global state for one test and takes it down again, with hooks that record
 * calls instead of showing anything. A test starts an operation, `runUntil` runs what other
 * threads post until the outcome is there, and the test then reads `alerts` and `upcalls`. As that
 * state belongs to the whole process, only one instance may live at a time.
 */
#include "tests/support/ModelFixture.h"

#include "Classes/model/ZqHooks.h"
#include "Classes/net/ZqResouce.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "platform/device/Activity.h"
#include "platform/scene/Director.h"

BareClient::BareClient() {
    Files::setRoots(directory_ / "package", directory_ / "data");
    Files::setSearchPaths({"images", Files::getWritablePath()});
    common::Settings::setCurrent(common::Settings::load(common::sourceDirectory() / "config/settings.json"));
    Clock::useSteppedTime(kDeviceTime);
    MainThread::startUp();
    recordUpcalls();
}

BareClient::~BareClient() {
    Director::getInstance()->end();
    MainThread::shutDown();
    Zq::shutDown();
    ZqResouce::releaseAll();
    // The hooks and the browser callback hold `this`, so they must go before the object does.
    ZqHooks::get() = {};
    Activity::setBrowser({});
    drainAutoreleasePool();
}

void BareClient::recordUpcalls() {
    const auto note = [this](const char* name) { return [this, name](auto&&...) { upcalls.emplace_back(name); }; };
    ZqHooks& hooks = ZqHooks::get();
    hooks.showAlert = hooks.showHubAlert = [this](const auto& title, const auto& message, ZqHooks::Action onClose) {
        alerts.push_back({title, message, std::move(onClose)});
    };
    hooks.createTitleScene = [this] {
        upcalls.emplace_back("title");
        return nullptr;
    };
    hooks.updateHeader = note("header");
    hooks.startLoading = note("startLoading");
    hooks.endLoading = note("endLoading");
    Activity::setBrowser(note("browser"));
}

const Json* BareClient::json(const std::string& text) {
    // Callers keep a raw pointer, which stays valid when the vector grows, because only the owning
    // pointers move.
    trees_.push_back(Json::parse(text));
    if (!trees_.back()) throw std::invalid_argument("not JSON: " + text);
    return trees_.back().get();
}

void BareClient::enterHub() {
    // The model only hands the hub back through the seam, so any address serves.
    data().hubScene = reinterpret_cast<MainScene*>(this);
}

void BareClient::runUntil(const std::function<bool()>& condition) {
    while (!condition()) {
        const bool woken = MainThread::waitForWork(std::chrono::seconds(60));
        // What ran may have started more, such as a save of what a request brought.
        const bool ran = MainThread::runPosted();
        // Gives up when the wait brought no work, or when nothing ran and nothing is pending. The
        // condition is asked again first, as the last work may have met it.
        if (!condition() && (!woken || (!ran && !MainThread::hasPendingWork()))) {
            throw std::runtime_error("waited in vain");
        }
    }
}
