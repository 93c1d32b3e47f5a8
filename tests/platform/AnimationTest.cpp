/*
 * Builds a small animation in memory, writes it as a file and plays it under a real runtime, then
 * checks the reported keys, the end callback and the drawn pixels. The fixture sets the texture
 * key, adds the file to the library and starts a scene; `start` puts a player in that scene and
 * `step` moves the time by hand. The last two tests need no runtime and feed damaged bytes to the
 * decoder.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/animation/AnimationFile.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/Runtime.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

constexpr TextureKey kKey{1, 2, 3, 4};
constexpr double kFrame = 1.0 / AnimationFile::kFramesPerSecond;

/// One second long. In its first frame a square, red above and green below, goes 200 points to the right.
AnimationFile someFile() {
    // The 25s scale the 2 by 2 square to 50 points a side, and the fifth number is the shift to
    // the right. Two poses make the part live for the first frame alone, sliding from one to the
    // other.
    const AnimationFile::Pose start{{25, 0, 0, 25, 0, 0}, {255, 255, 255, 255}};
    AnimationFile::Pose end = start;
    end.transform[4] = 200;
    const AnimationFile::Part square{{0, 0, 2, 2}, 0, 0, {start, end}};
    const Bitmap picture{2, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}};
    // Two keys share frame 10, to check that both are reported and in order. Frame 29 is the last
    // of the 30.
    return {{{"strike", 30, {{0, "a"}, {10, "b"}, {10, "c"}, {29, "d"}}, {square}}}, encodeTextureFile(picture, kKey)};
}

class AnimationPlaying : public testing::Test, public Application {
protected:
    AnimationPlaying() {
        // The key must be set before the file is added, since its texture was encoded with the
        // same one.
        TextureCache::setKey(kKey);
        Files::write(folder_ / "effect.ssbp", someFile().encode());
        EXPECT_TRUE(AnimationLibrary::add("effect.ssbp"));
        Director::getInstance()->runWithScene(Scene::create());
        step(0);
    }
    // The key is the whole process's: left set, it would open other tests' files that are meant to stay shut.
    ~AnimationPlaying() override { TextureCache::setKey({}); }

    /// What it reports is added to `heard`, its end as a full stop.
    AnimationPlayer* start(const std::string& name, AnimationPlayer::Repeat repeat = AnimationPlayer::Repeat::Once) {
        auto* player = AnimationPlayer::create("effect", name, repeat);
        player->setUserDataCallback([this](const std::string& text) { heard += text; });
        player->setEndCallback([this] { heard += '.'; });
        return Director::getInstance()->getRunningScene()->addChild(player);
    }

    static void step(double seconds, int times = 1) {
        for (int i = 0; i < times; ++i) Director::getInstance()->step(seconds);
    }

    // Points count up from the bottom of a 750 by 1334 screen, while the rows of the picture count
    // down from its top. At scale 1, a y of 620 is therefore row 714. A pixel takes four bytes, of
    // which the fourth is left out.
    Color colorAt(Vec2 point) {
        const Bitmap shot = runtime_.capture();
        const float scale = static_cast<float>(shot.width) / 750;
        const auto row = static_cast<std::size_t>((1334 - point.y) * scale);
        const std::uint8_t* pixel = &shot.pixels[(row * shot.width + static_cast<std::size_t>(point.x * scale)) * 4];
        return {pixel[0], pixel[1], pixel[2]};
    }

    std::string heard;

private:
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override {}
    void willEnterForeground() override {}

    // Declared before the runtime, which uses its path, and so destroyed after it.
    TempDirectory folder_;
    Runtime runtime_{{"test", folder_.path(), folder_.path(), true}, *this};
};

TEST_F(AnimationPlaying, PreparedDataIsTakenAsItWasDecodedUntilItIsRemoved) {
    const std::string file = Files::getWritablePath() + "later.ssbp";
    // Prepares the file, waits until the result has come to the main thread, and then ruins the
    // file. If adding works after that, it can only have used the data decoded earlier.
    const auto prepareAndSpoil = [&] {
        Files::write(file, someFile().encode());
        AnimationLibrary::prepare({file});
        ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
        Files::write(file, "damaged since");
    };
    prepareAndSpoil();
    EXPECT_FALSE(AnimationLibrary::hasData("later")) << "prepared, but not added yet";
    EXPECT_TRUE(AnimationLibrary::add(file));
    EXPECT_TRUE(AnimationLibrary::hasAnimation("later", "strike"));

    AnimationLibrary::removeAll();
    prepareAndSpoil();
    // With the prepared data dropped, adding has to read the file itself and finds it damaged.
    AnimationLibrary::removeAll();
    EXPECT_FALSE(AnimationLibrary::add(file)) << "what was prepared went with the rest";
}

TEST_F(AnimationPlaying, ReportsEachKeyAndTheEndOnceAtAnyFrameRate) {
    for (const double seconds : {0.004, 1.0 / 60, 0.4, 5.0}) {
        heard.clear();
        start("strike");
        // Stops short of the end at each rate: 237 steps of 0.004 s make 0.948 s, and two of 0.4 s
        // make 0.8 s. At 5 s it takes no step, so the whole animation then falls into the first of
        // the hundred below, and still each key is reported once.
        step(seconds, static_cast<int>(0.95 / seconds));
        EXPECT_EQ(heard.find('.'), std::string::npos) << seconds;
        step(seconds, 100);
        EXPECT_EQ(heard, "abcd.") << seconds;
    }
}

TEST_F(AnimationPlaying, ALoopReportsEveryRoundAndNeverEnds) {
    start("strike", AnimationPlayer::Repeat::Forever);
    // 2.1 s are two full rounds and 0.1 s of a third. That is frame 3, past "a" but not yet at
    // "b".
    step(0.7, 3);
    EXPECT_EQ(heard, "abcdabcda");
}

TEST_F(AnimationPlaying, OutlivesItsDataAndMayLeaveFromItsCallback) {
    const Weak<AnimationPlayer> player = start("strike");
    // Takes the place of the callback set by `start`, so "!" ends the text and not a full stop.
    // Writing it after the removal checks that the callable is still there once the player has
    // left, and `removeAtEnd` asks for a second removal on top.
    player->setEndCallback([&] {
        player->removeFromParent();
        heard += '!';
    });
    player->removeAtEnd();
    // The player has to go on with the data it already holds.
    AnimationLibrary::removeAll();
    step(0.3, 6);
    EXPECT_EQ(heard, "abcd!");
    EXPECT_FALSE(player);
}

TEST_F(AnimationPlaying, AMissingAnimationStillEnds) {
    // The folder in front of the name is ignored. An unknown animation still calls back at its
    // end, so that whoever waits for it is not left hanging.
    EXPECT_TRUE(AnimationLibrary::hasAnimation("006/effect", "strike"));
    EXPECT_FALSE(AnimationLibrary::hasAnimation("effect", "other"));
    EXPECT_FALSE(AnimationLibrary::add("absent.ssbp"));
    start("other");
    step(kFrame, 3);
    EXPECT_EQ(heard, ".");
}

TEST_F(AnimationPlaying, DrawsUprightBetweenPosesAndOnlyWhileThePartLives) {
    start("strike")->setPosition(300, 600);
    // Half a frame is half of the 200-point shift, so the square is centred on x 400 and covers
    // 375 to 425. Red at 620 and green at 580 show that it is not upside down, and x 300 is
    // already empty.
    step(kFrame / 2);
    EXPECT_EQ(colorAt({400, 620}), (Color{255, 0, 0}));
    EXPECT_EQ(colorAt({400, 580}), (Color{0, 255, 0}));
    EXPECT_EQ(colorAt({300, 620}), kBlack);
    // Now 2.5 frames in, the part's life is over, and nothing may be left at its last place, x
    // 500.
    step(kFrame * 2);
    EXPECT_EQ(colorAt({500, 620}), kBlack);
}

TEST(AnimationFile, DamageGivesNothing) {
    const std::string bytes = someFile().encode();
    ASSERT_TRUE(AnimationFile::decode(bytes));
    // Cutting the file at any length, down to no bytes at all, must give no result.
    for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_FALSE(AnimationFile::decode(bytes.substr(0, i))) << i;

    AnimationFile late = someFile();
    // The frames run from 0 to 29, so 30 is just outside. The file is encoded properly, so it has
    // to be the frame that gets it refused.
    late.animations[0].userData.back().frame = 30;
    EXPECT_FALSE(AnimationFile::decode(late.encode()));
}

TEST(AnimationFile, CountsThatTheBytesCannotBackGiveNothing) {
    // Well packed, so that the checksum does not catch it: four thousand million animations, then as long a name.
    for (const std::string& body : {std::string(4, '\xff'), std::string(8, '\xff')}) {
        std::string packed(64, '\0');
        // Goes in as the room available and comes back as the packed length, which `substr` needs
        // below.
        uLongf size = packed.size();
        compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
                 body.size());
        // The mark is followed by the unpacked size in four bytes, lowest first. With a body of 4
        // or 8 bytes the first byte is enough.
        const std::string header = "VAN1" + std::string{static_cast<char>(body.size()), 0, 0, 0};
        EXPECT_FALSE(AnimationFile::decode(header + packed.substr(0, size)));
    }
}

}  // namespace
}  // namespace engine
