#include "Classes/model/ZqTimer.h"

#include <cstdlib>

#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqHooks.h"
#include "common/Growth.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"

namespace {

constexpr int kSecondsAwayWithoutCheck = 10;
constexpr int kAccountAccepted = 200;

std::unique_ptr<ZqTimer> instance;

int distance(int from, int to) {
    return common::truncate(std::abs(static_cast<double>(from) - to));
}

void onAccountChecked(int status) {
    if (status != kAccountAccepted) return Zq::goTitleScene();
    if (MainScene* hub = ZqData::getInstance()->hubScene) ZqHooks::get().endLoading(*hub);
    Zq::checkDays();
}

}  // namespace

ZqTimer::ZqTimer() : metronome_(std::make_unique<Metronome>([this] { countSecond(); })) {}

ZqTimer::~ZqTimer() = default;

ZqTimer* ZqTimer::getInstance() {
    if (!instance) {
        instance.reset(new ZqTimer);
        MainThread::atShutdown(shutDown);
        // A program that never shuts the platform down must still join the thread before the platform's statics go.
        [[maybe_unused]] static const int registered = std::atexit(shutDown);
    }
    return instance.get();
}

void ZqTimer::releaseAll() {
    ZqTimer& timer = *getInstance();
    timer.events_.clear();
    timer.clock_ = 0;
    timer.startDay_ = 0;
    timer.backgroundTime_ = 0;
}

void ZqTimer::shutDown() {
    instance.reset();
}

int ZqTimer::startClock() {
    if (clock_ == 0) clock_ = Zq::getTime();
    if (startDay_ == 0) startDay_ = common::gameDay(clock_);
    return clock_;
}

std::string ZqTimer::diffWithNow(int time) const {
    return Zq::toTimeString(distance(clock_, time), true);
}

void ZqTimer::addPerSecondEvent(Node* node, Event event) {
    if (node) events_[node] = {node, std::move(event)};
}

void ZqTimer::removePerSecondEvent(Node* node) {
    events_.erase(node);
}

void ZqTimer::onEnterForeground() const {
    MainScene* hub = ZqData::getInstance()->hubScene;
    if (!hub || distance(Zq::getTime(), backgroundTime_) <= kSecondsAwayWithoutCheck) return;
    ZqHooks::get().startLoading(*hub);
    ZqHooks::get().checkAccount(onAccountChecked);
}

void ZqTimer::countSecond() {
    if (!counting_) return;
    if (clock_ < 0) {
        clock_ = 0;
        counting_ = false;
        return;
    }
    selfCountUp(1);
    MainThread::post([] {
        if (instance) instance->runEvents();
    });
}

void ZqTimer::runEvents() {
    const auto snapshot = events_;
    for (const auto& [key, entry] : snapshot) {
        const RefPtr<Node> node = entry.node.get();
        if (node && entry.event && events_.contains(key)) entry.event(this);
    }
}
