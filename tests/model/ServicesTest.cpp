/*
 * Checks the text helpers, the scene masks, the timer, the return from the background, the
 * purchase reports and the music fades against exact values. Time moves by hand: `pass` advances
 * the clock and steps the director, so what a timer or fade does can be predicted to the step. The
 * director, the timer, the hooks and the sound are reached as shared objects, which is why some
 * tests put settings back at their end.
 */
#include <thread>

#include "Classes/model/ZqHooks.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/ZqTimer.h"
#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/core/Preferences.h"
#include "platform/device/Activity.h"
#include "platform/device/StoreLedger.h"
#include "platform/scene/Director.h"
#include "platform/scene/TouchDispatcher.h"
#include "tests/support/ModelFixture.h"

namespace {

class Services : public ModelFixture {
protected:
    static ZqTimer& timer() { return *ZqTimer::getInstance(); }

    static void pass(double seconds) {
        // The clock goes first, so that whatever the step runs already reads the new time.
        Clock::advance(seconds);
        Director::getInstance()->step(seconds);
    }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(Texts, DurationsChangeUnitOnlyAboveEachThreshold) {
    // A unit holds up to and including its threshold: 60 is still seconds and 61 is one minute,
    // rounded down. The flag allows hours; without it minutes go on to a whole day, so 86400 gives
    // 1440 minutes and 86401 gives one day.
    const std::tuple<int, bool, const char*> spans[] = {
        {60, true, "60秒"},     {61, false, "1分"},      {3600, true, "60分"},     {3601, true, "1時間"},
        {7200, false, "120分"}, {86400, true, "24時間"}, {86400, false, "1440分"}, {86401, false, "1日"}};
    for (const auto& [seconds, hours, text] : spans) EXPECT_EQ(Zq::toTimeString(seconds, hours), text);
    // The hour field appears above 3600 seconds. 356400 is 99 hours, the largest value shown; one
    // second more gives zeros.
    const std::pair<int, const char*> countdowns[] = {
        {59, "00:59"}, {3600, "60:00"}, {3601, "01:00:01"}, {356400, "99:00:00"}, {356401, "00:00"}};
    for (const auto& [seconds, text] : countdowns) EXPECT_EQ(Zq::toTimeDigital(seconds), text);
}

TEST(Texts, Numbers) {
    const std::pair<int, const char*> sums[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456789, "123,456,789"}, {-100, "-100"}};
    for (const auto& [amount, text] : sums) EXPECT_EQ(Zq::toMoney(amount), text);
    // All but the ASCII digits is dropped, the sign included, and the rest is read as one number.
    // With no digit left the result is 0.
    EXPECT_EQ(Zq::toNumeric("-1,2円34"), 1234);
    EXPECT_EQ(Zq::toNumeric("円"), 0);
    // An empty text does not count as digits, and neither does a full-width 2.
    EXPECT_FALSE(Zq::isDigit("") || Zq::isDigit("1２"));
}

TEST_F(Services, AWiderScreenMasksItsSidesAndTheMasksFollowTheWindow) {
    Director* director = Director::getInstance();
    director->setDesignResolution(data().designSize, ResolutionPolicy::FixedHeight);
    // What the start-up object does with the visible size.
    const auto showIn = [&](Size frame) {
        director->setFrameSize(frame);
        const Size visible = director->getVisibleSize();
        data().screenOffset = {(visible.width - data().designSize.width) / 2,
                               visible.height - data().designSize.height};
    };
    // No offset has been set by `showIn` yet, so the scene holds the layer alone, without masks.
    EXPECT_EQ(Zq::createScene(Layer::create())->getChildren().size(), 1);

    showIn({2000, 2668});
    ASSERT_EQ(director->getVisibleSize(), Size(1000, 1334));
    std::vector<Vec2> heard;
    Layer* layer = Layer::create();
    layer->addTouchListener({.began = [&](const Touch& touch) {
        heard.push_back(Zq::toVisiblePosition(touch));
        return true;
    }});
    const RefPtr<Scene> scene = Zq::createScene(layer);
    director->runWithScene(scene);
    director->step(0);
    // Sends a full touch at each x and returns what the layer heard. Each touch is ended before
    // the next begins, so none is left open between checks.
    const auto touchesAt = [&](std::initializer_list<float> xs) {
        heard.clear();
        for (const float x : xs) {
            director->getTouchDispatcher().began({x, 7});
            director->getTouchDispatcher().ended({x, 7});
        }
        return heard;
    };
    // The height is fixed at 1334 units, so a frame of 2000 by 2668 shows 1000 units across and
    // leaves (1000 - 750) / 2 = 125 on either side. A frame of 700 by 667 shows 1400 and leaves
    // 325.
    const auto frames = {
        // Wider, then wider still, then narrower than the design, where bars take the place of masks.
        std::pair{Size(2000, 2668), 125.0f},
        {Size(700, 667), 325},
        {Size(600, 1334), 0},
    };
    for (const auto& [frame, margin] : frames) {
        showIn(frame);
        Zq::fitScene(scene);
        EXPECT_EQ(scene->getContentSize(), director->getVisibleSize());
        EXPECT_EQ(layer->getBoundingBox(), Rect(margin, 0, 750, 1334)) << frame.width;
        // Both masks add up to a single extra child, and refitting must neither pile them up nor
        // leave one behind when the margin is gone.
        EXPECT_EQ(scene->getChildren().size(), margin > 0 ? 2 : 1) << frame.width;
        // Inside the band a touch reaches the layer, in design coordinates; on a mask, nothing.
        const std::vector<Vec2> inBand{{5, 7}, {749, 7}};
        EXPECT_EQ(touchesAt({margin + 5, margin + 749}), inBand) << frame.width;
        if (margin > 0) {
            EXPECT_EQ(touchesAt({margin - 20, margin + 760}), std::vector<Vec2>{}) << frame.width;
        }
    }
    // The director outlives this test, so the policy and the frame go back to the design for the
    // tests that follow.
    director->setDesignResolution(data().designSize);
    director->setFrameSize(data().designSize);
}

// A time set by hand wins over the device's. `releaseAll` forgets it, and the restarted clock
// falls back to device time, which has moved on by the 3 seconds passed before.
TEST_F(Services, TheClockPrefersTheServersTimeAndKeepsTickingPastTheTitle) {
    timer().setClock(5000);
    EXPECT_EQ(timer().startClock(), 5000);
    pass(3);
    EXPECT_EQ(Zq::getTimerNow(), 5003);
    EXPECT_EQ(timer().diffWithNow(5003 - 120), "2分");

    ZqTimer::releaseAll();
    EXPECT_EQ(timer().startClock(), kDeviceTime + 3);
    pass(1);
    EXPECT_EQ(Zq::getTimerNow(), kDeviceTime + 4);
}

TEST_F(Services, PerSecondEventsRunOnTheMainThreadAndMayRemoveEachOther) {
    const RefVector<Node> nodes = {Node::create(), Node::create(), Node::create()};
    int removers = 0;
    int steady = 0;
    // Whichever of these two runs first removes both, itself included, while the events are being
    // gone through. The other must then be skipped, so the count ends at 1 and not 2.
    for (Node* node : {nodes[0], nodes[1]}) {
        timer().addPerSecondEvent(node, [&](ZqTimer* clock) {
            ++removers;
            clock->removePerSecondEvent(nodes[0]);
            clock->removePerSecondEvent(nodes[1]);
        });
    }
    timer().addPerSecondEvent(nodes[2], [](ZqTimer*) { ADD_FAILURE() << "a replaced event ran"; });
    // A second event for the same node takes the place of the first.
    timer().addPerSecondEvent(nodes[2], [&, main = std::this_thread::get_id()](ZqTimer*) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        ++steady;
    });
    // The node's only reference here is a temporary that goes at the end of this statement, so the
    // timer must notice that the node is gone and drop its event.
    timer().addPerSecondEvent(makeRef<Node>(), [](ZqTimer*) { ADD_FAILURE() << "a dead node's event ran"; });
    // Two seconds in one step still count as two ticks, hence 2 for the steady event.
    pass(2);
    EXPECT_EQ(std::pair(removers, steady), std::pair(1, 2));
}

// Ten seconds away is not enough and eleven is. A status of 400 leads to the title instead of
// ending the loading display, and a day counted up during the check raises the alert about the new
// date.
TEST_F(Services, ComingBackChecksTheAccountOnlyInTheHubAndAfterTenSeconds) {
    const struct {
        bool inHub;
        int away, status, serverSeconds;
        Calls calls;
        std::size_t alerts;
    } cases[] = {
        {false, 99, 200, 0, {}, 0},
        {true, 10, 200, 0, {}, 0},
        {true, 11, 200, 11, {"startLoading", "endLoading"}, 0},
        {true, 11, 400, 11, {"startLoading", "title"}, 0},
        {true, 11, 200, 86400, {"startLoading", "endLoading"}, 1},
    };
    // The order of the rows matters: nothing here leaves the hub on purpose, so the row outside it
    // comes first, and `alerts` is not cleared, so the row that raises one comes last.
    for (const auto& c : cases) {
        upcalls.clear();
        if (c.inHub) enterHub();
        timer().startClock();
        timer().setBackgroundTime(Zq::getTime() - c.away);
        // Stands in for the server's check. The timer moves on before the status is handed over,
        // so the reply is judged by the later time.
        ZqHooks::get().checkAccount = [&](const auto& done) {
            timer().selfCountUp(c.serverSeconds);
            done(c.status);
        };
        timer().onEnterForeground();
        EXPECT_EQ(upcalls, c.calls);
        ASSERT_EQ(alerts.size(), c.alerts);
    }
    EXPECT_EQ(alerts[0].message, "日付が変わりました。\nタイトルに戻ります。");
    alerts[0].close();
    EXPECT_EQ(upcalls.back(), "title");
    EXPECT_EQ(data().hubScene, nullptr);
}

TEST_F(Services, TheActivitysReportsArriveOnTheMainThread) {
    Calls heard;
    const auto hear = [&heard, main = std::this_thread::get_id()](const std::string& report) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        heard.push_back(report);
    };
    ZqHooks::get().failPurchase = [&](int status) { hear(std::to_string(status)); };
    ZqHooks::get().finishPurchase = [&](int status, const std::string& receipt, const std::string& signature) {
        hear(fmt::format("{} {} {}", status, receipt, signature));
    };
    // The ledger must hold this purchase before the observer is added below, since that is what
    // brings it up as the 200 report. The empty product name gives the 500.
    engine::StoreLedger::add({"receipt", "signature"}, {});

    ZqNativeClass::registerNativeEntries();
    ZqNativeClass::startPurchase("");
    ZqNativeClass::addTransactionObserver();
    runUntil([&] { return heard.size() == 2; });
    EXPECT_EQ(heard, (Calls{"500", "200 receipt signature"}));
    EXPECT_FALSE(ZqData::getDeviceToken().empty());
    Activity::setNativeEntries({});
}

TEST_F(Services, FadesMoveInStepsOfTheStoredVolume) {
    Preferences::set("ZqAPP16_KEY_VOL_BGM", 0.6f);
    int finished = 0;
    // The stored 0.6 is reached in 12 steps of 0.05, one every 0.1 s. The first pass is half a
    // step long, so the volume is read at 0.05, 0.15 and so on up to 1.15 s, away from the edges
    // where rounding could decide. The callback comes one step after full volume.
    ZqSound::fadeInBGM(Bgm::Main, 1.2f, [&] { ++finished; });
    EXPECT_EQ(Audio::getMusicVolume(), 0);
    for (int step = 1; step <= 12; ++step) {
        pass(step == 1 ? 0.05 : 0.1);
        EXPECT_NEAR(Audio::getMusicVolume(), 0.05 * step, 1e-5);
    }
    EXPECT_EQ(finished, 0);
    pass(0.1);
    EXPECT_EQ(finished, 1);

    // Going out takes 5 steps of 0.12, one every 0.2 s, read at 0.1, 0.3 and so on. The music
    // still counts as playing before the pass that brings the volume to 0, and has stopped after
    // it.
    ZqSound::fadeOutBGM(1, [&] { ++finished; });
    for (int step = 5; step >= 0; --step) {
        EXPECT_TRUE(ZqSound::isBGMplaying());
        pass(step == 5 ? 0.1 : 0.2);
        EXPECT_NEAR(Audio::getMusicVolume(), 0.12 * step, 1e-5);
    }
    EXPECT_FALSE(ZqSound::isBGMplaying());
    EXPECT_EQ(finished, 2);
}

TEST_F(Services, AReplacedOrEndedFadeNeverFinishes) {
    const auto fail = [] { ADD_FAILURE(); };
    ZqSound::fadeOutBGM(0.5f, fail);
    ZqSound::fadeInBGM(Bgm::Battle, 0.5f);
    // 60 passes of 0.02 s make 1.2 s, well beyond both fades, so a fade-out still alive would have
    // called `fail` by now.
    for (int i = 0; i < 60; ++i) pass(0.02);
    EXPECT_EQ(Audio::getMusicFile(), "007a/BG28.ogg");

    ZqSound::fadeOutBGM(0.5f, fail);
    ZqSound::end();
    // Music started after `end` must keep playing; a leftover fade-out would stop it.
    ZqSound::playBGM(Bgm::TitleIntro);
    for (int i = 0; i < 60; ++i) pass(0.02);
    EXPECT_TRUE(ZqSound::isBGMplaying());
}
