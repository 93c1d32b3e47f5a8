/*
 * Feeds the JSON, property list, UTF-8, file, texture and clock code good and damaged input, and
 * checks that damage gives an empty result and leaves alone what was there before. The tests on
 * files share a fixture that lays out a package folder and a writable one under a temporary root.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Utf8.h"
#include "platform/render/TextureCache.h"
#include "tests/support/Saves.h"
#include "tests/support/TempDirectory.h"

using namespace engine;

namespace {
TEST(JsonNode, KeepsKindOrderAndWholeIntegers) {
    const auto root = Json::parse(R"({"z":2147483647,"a":null,"t":"7","f":-2.9,"big":1e30,"l":[16777217,true]})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->at(0)->name(), "z");
    EXPECT_EQ(root->getInt("z"), INT_MAX);
    EXPECT_EQ(root->get("a")->type(), Json::Type::Null);
    EXPECT_EQ(root->get("absent"), nullptr);
    // A text is not read as a number, and the default of 5 does not stand in for it either.
    // Fractions are cut towards zero, so -2.9 gives -2, and 1e30 is held at the largest int.
    // 16777217 is 2^24 + 1, the first whole number that a float cannot hold.
    EXPECT_EQ(root->getInt("t", 5), 0);
    EXPECT_EQ(root->getInt("f"), -2);
    EXPECT_EQ(root->getInt("big"), INT_MAX);
    EXPECT_EQ(root->get("l")->at(0)->asInt(), 16777217);
    EXPECT_EQ(root->getString("z", "none"), "none");
}

TEST(JsonNode, DamagedTextIsNull) {
    // The last text is well formed but nested 100,000 deep, where a parser that calls itself for
    // each level would run out of stack.
    for (const std::string& text : std::vector<std::string>{"", "{", R"({"a":1}x)", R"({"a":)", "\"\xff\"",
                                                            std::string(100000, '[') + std::string(100000, ']')}) {
        EXPECT_FALSE(Json::parse(text)) << text.substr(0, 20);
    }
}

TEST(PropertyList, RoundTripsAndRefusesDamage) {
    const ValueMap original{
        {"m", " <&> ヴァルノト"}, {"k", -3}, {"blank", " "}, {"list", ValueVector{true, 0.5, ValueMap{}}}};
    const std::string xml = formatPropertyList(original);
    EXPECT_EQ(parsePropertyList(xml), original);
    for (const std::string& text :
         {std::string(), xml.substr(0, xml.size() / 2), std::string("<plist><array/></plist>")}) {
        EXPECT_FALSE(parsePropertyList(text));
    }
}

TEST(Utf8, DecodesWholeCharactersOnly) {
    EXPECT_EQ(decodeUtf8("a¥あ😀"), U"a¥あ😀");
    EXPECT_EQ(encodeUtf8(U"a¥あ😀"), "a¥あ😀");
    // Each byte that belongs to no whole character gives one U+FFFD: two for the overlong pair and
    // two for the cut kana, while the b between them survives. The literal is split because the b
    // would otherwise be read as a hex digit of the escape before it.
    EXPECT_EQ(decodeUtf8("\xc0\xaf"
                         "b\xe3\x81"),
              U"\uFFFD\uFFFDb\uFFFD\uFFFD");
}

class FileSystem : public testing::Test {
protected:
    FileSystem() {
        Files::createDirectory(root / "package/images");
        Files::setRoots(root / "package", root / "data");
        Files::setSearchPaths({"images", Files::getWritablePath()});
    }
    ~FileSystem() override { TextureCache::setKey({}); }
    TempDirectory root;
};

TEST_F(FileSystem, LooksThroughTheSearchPathsAndThenThePackage) {
    EXPECT_FALSE(Files::read("x"));
    // Each folder is looked in before the one ahead of it in this list, so a later write hides the
    // earlier ones.
    for (const char* folder : {"package", "data", "package/images"}) {
        Files::write(root / folder / "x", folder);
        EXPECT_EQ(Files::read("x"), folder);
    }
}

TEST_F(FileSystem, AWriteIsPrivateAndAFailedOneKeepsTheOldFile) {
    using std::filesystem::perms;
    const std::string path = root / "data/code";
    ASSERT_TRUE(saveAndWait([&](auto done) { Files::write(path, "old", done); }));
    EXPECT_EQ(std::filesystem::status(path).permissions(), perms::owner_read | perms::owner_write);
    // New bytes go to an aside file ending in .part first; a folder of that name makes the write
    // fail before the old file is touched.
    Files::createDirectory(path + ".part");
    EXPECT_FALSE(saveAndWait([&](auto done) { Files::write(path, "new", done); }));
    EXPECT_EQ(Files::read(path), "old");
}

TEST_F(FileSystem, DamagedPicturesAndSheetsAreRefused) {
    const TextureKey key{1, 2, 3, 4};
    const std::string good = encodeTextureFile({4, 4, std::vector<std::uint8_t>(64, 255)}, key);
    const auto sheet = [&](const char* texture, int width) {
        const ValueMap frame{{"x", 0}, {"y", 0}, {"width", width}, {"height", 4}};
        Files::writePropertyList(root / "data/s.plist", {{"texture", texture}, {"frames", ValueMap{{"a.png", frame}}}});
        // A sheet's list is kept once read, until all the frames are let go, as they are when downloads change.
        SpriteFrameCache::removeAllSpriteFrames();
        return SpriteFrameCache::addSpriteFrames("s.plist");
    };
    Files::write(root / "data/good.pvr.ccz", good);
    Files::write(root / "data/cut.pvr.ccz", good.substr(0, good.size() - 3));
    Files::write(root / "data/bad.png", "\x89PNG\r\n\x1a\n" + std::string(60, '\0'));

    EXPECT_FALSE(TextureCache::addImage("good.pvr.ccz")) << "without its key";
    TextureCache::setKey(key);
    EXPECT_FALSE(sheet("cut.pvr.ccz", 4));
    EXPECT_FALSE(sheet("bad.png", 4));
    // The frame is 5 wide on a picture of 4, so the sheet is refused although its texture is
    // whole.
    EXPECT_FALSE(sheet("good.pvr.ccz", 5));
    ASSERT_TRUE(sheet("good.pvr.ccz", 4));

    const auto picture = SpriteFrameCache::findPicture("a.png");
    SpriteFrameCache::removeSpriteFrames("s.plist");
    TextureCache::removeAllTextures();
    // The picture found earlier keeps its texture alive after both caches have let go of it.
    EXPECT_EQ(picture->texture->getSize(), Size(4, 4));
    EXPECT_FALSE(SpriteFrameCache::findPicture("a.png"));
}

TEST(SteppedClock, AMetronomeHasCaughtUpWhenAStepReturns) {
    Clock::useSteppedTime(1000);
    std::atomic<int> beats = 0;
    const Metronome metronome([&] { ++beats; });
    for (int frame = 0; frame < 60; ++frame) Clock::advance(1.0 / 60);
    EXPECT_EQ(beats, 1);
    Clock::advance(299.5);
    // One second and then 299.5 make 300 whole beats, and the clock reads 1000 + 300, without the
    // half second.
    EXPECT_EQ(beats, 300);
    EXPECT_EQ(Clock::now(), 1300);
}
}  // namespace
