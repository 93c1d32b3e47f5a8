/*
 * Drives a button with simulated touches and counts what comes of them: taps, long taps and
 * touches that get past it. Bench puts a fresh button and listener on the stage, and the tests
 * then press, move, wait and release through the player. The first test runs a table of finger
 * paths; the second covers disabling and swallowing.
 */
#include "Classes/ui/SpriteMenu.h"

#include "platform/scene/Director.h"
#include "tests/support/Journey.h"

namespace {

constexpr Vec2 kCentre{375, 667};
constexpr Color kTint{200, 100, 50};

/// A 376 x 443 button alone on the stage, over a listener that counts the touches that get past it.
struct Bench {
    // The callbacks hold the address of this Bench, so it must stay in place and outlive the
    // touches sent to its scene. The wait gives the new scene time to take over before the first
    // touch.
    explicit Bench(Player& player, bool swallow = true) {
        Scene* scene = Scene::create();
        scene->addTouchListener({.began = [this](const Touch&) { return ++passed > 0; }});
        button = SpriteMenu::create("100/031.png", [this](SpriteMenu*) { ++taps; })->setSwallowTouch(swallow);
        button->setColor(kTint);
        scene->addChild(button)->setPosition(kCentre);
        Director::getInstance()->replaceScene(scene);
        player.wait(0.1);
    }

    SpriteMenu* button;
    int taps = 0;
    int longTaps = 0;
    int passed = 0;
};

using Button = Journey;

TEST_F(Button, TellsTapsFromLongTapsAndDrags) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  ///< From the centre; the button's right edge is at 188.
        double hold;
        bool hasLongTap;
        int taps;
        int longTaps;
    };
    // The limit of 25 points holds for each axis alone: {25, -25} is about 35 points away and is
    // still a tap. The two edge cases move just 5 points, so the edge at 188 decides them.
    const Case cases[] = {
        {"still", {{0, 0}}, 0, false, 1, 0},
        {"25 points each way", {{0, 0}, {25, -25}}, 0, false, 1, 0},
        {"26 points across", {{0, 0}, {26, 0}}, 0, false, 0, 0},
        {"26 points down", {{0, 0}, {0, -26}}, 0, false, 0, 0},
        {"strays and returns", {{0, 0}, {30, 0}, {0, 0}}, 0, false, 0, 0},
        {"slips off the edge", {{185, 0}, {190, 0}}, 0, false, 0, 0},
        {"slips onto it", {{190, 0}, {185, 0}}, 0, false, 0, 0},
        {"held with no long tap", {{0, 0}}, 2, false, 1, 0},
        {"held briefly", {{0, 0}}, 0.3, true, 1, 0},
        {"held", {{0, 0}}, 0.45, true, 0, 1},
        {"held after straying", {{0, 0}, {30, 0}}, 1, true, 0, 0},
    };
    play([&](Player& player) {
        for (const Case& test : cases) {
            SCOPED_TRACE(test.name);
            Bench bench(player);
            // A long tap takes the place of the tap: with this callback set, 0.3 seconds still
            // gives a tap and 0.45 a long tap, while without it even 2 seconds end in a tap.
            if (test.hasLongTap) bench.button->setLongTapCallback([&](SpriteMenu*) { ++bench.longTaps; });
            player.press(kCentre + test.path.front());
            for (const Vec2 point : test.path) player.moveTo(kCentre + point);
            player.wait(test.hold);
            player.release();
            player.wait(0.5);
            EXPECT_EQ(bench.taps, test.taps);
            EXPECT_EQ(bench.longTaps, test.longTaps);
            EXPECT_EQ(bench.button->getColor(), kTint);
        }
    });
}

TEST_F(Button, RefusesAndPassesOnTouchesWhileDisabled) {
    play([](Player& player) {
        Bench bench(player);
        // The button is disabled while the action runs, so the first touch goes on to the
        // listener. Once the second is over, the same touch is taken and passed stays at 1.
        bench.button->runActionSafe(act::wait(1));
        EXPECT_EQ(bench.button->getColor(), (Color{160, 160, 160}));
        player.tapAt(kCentre);
        EXPECT_EQ(bench.taps, 0);
        EXPECT_EQ(bench.passed, 1);

        player.wait(1);
        player.tapAt(kCentre);
        EXPECT_EQ(bench.taps, 1);
        EXPECT_EQ(bench.passed, 1);

        player.press(kCentre);
        bench.button->setEnable(false);
        player.release();
        EXPECT_EQ(bench.taps, 1) << "disabled under the finger";

        // With swallowing off, one touch both taps the button and reaches the listener.
        Bench shared(player, false);
        player.tapAt(kCentre);
        EXPECT_EQ(shared.taps, 1);
        EXPECT_EQ(shared.passed, 1);
    });
}

}  // namespace
