/*
 * Runs the packer as a process of its own on small drawings in a temporary folder, then reads the
 * results through the engine's own file, texture and sprite frame code. The fixture supplies two
 * shared drawings, and pack replaces the one manifest and starts a run. Runs within a test share
 * content, output and cache directories, so a second pack shows whether the packer notices changed
 * input.
 */
#include "tests/content/Packer.h"

#include <gtest/gtest.h>

#include "common/Settings.h"
#include "platform/core/Files.h"
#include "platform/render/TextureCache.h"
#include "tests/support/TempDirectory.h"

namespace {

using namespace engine;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

class Packing : public testing::Test {
protected:
    Packing() {
        TextureCache::setKey(common::Settings::load(common::sourceDirectory() / "config/settings.json").textureKey);
        Files::setRoots(folder / "out/package/images", folder / "data");
        std::filesystem::create_directories(folder / "content/art");
        // The rectangle is larger than the pictures made from it, so it fills them to the edge:
        // tile.svg is 8 by 8 with the default w=4, and red unless a fill is given.
        write("kit.svg", R"(<svg><rect id="tile" width="999" height="9" fill="{{fill|red}}"/></svg>)");
        write("tile.svg", R"(<svg width="{{w*2}}" height="8" defaults="w=4"><use href="#tile"/></svg>)");
    }

    // The packer runs in a process of its own, so a source must be on the disk before it starts.
    void write(const std::string& name, const std::string& text) const {
        Files::write(folder / "content/art" / name, text);
        Files::waitForSaves();
    }

    PackerRun pack(const std::string& manifest) const {
        write("a.manifest", manifest);
        return runPacker(
            fmt::format("--content '{0}/content' --out '{0}/out' --cache '{0}/cache'", folder.path().string()));
    }

    // Pixels are four bytes each, stored row after row, so the point (12, 2) in a picture 16 wide
    // starts at byte (2 * 16 + 12) * 4 = 176.
    static Rgba pixel(const std::string& file, Vec2 point) {
        const Bitmap bitmap = TextureCache::decode(Files::read(file).value()).value();
        const std::uint8_t* p =
            &bitmap.pixels.at(static_cast<std::size_t>(point.y * static_cast<float>(bitmap.width) + point.x) * 4);
        return {p[0], p[1], p[2], p[3]};
    }

    TempDirectory folder;
};

TEST_F(Packing, APictureFollowsTheTableRowThatItNames) {
    std::filesystem::create_directories(folder / "content/tables");
    // Only the table differs between the two runs, so the red pass fails if the packer reuses the
    // blue picture.
    for (const auto& [fill, color] : {std::pair{"blue", kBlue}, {"red", kRed}}) {
        write("../tables/paints.json",
              fmt::format(R"([{{"id": 1, "fill": "lime"}}, {{"id": 2, "fill": "{}"}}])", fill));
        ASSERT_TRUE(pack("a.png tile.svg row=paints:2").succeeded);
        EXPECT_EQ(pixel("a.png", {1, 1}), color);
    }
    EXPECT_NE(pack("a.png tile.svg row=paints:3").output.find("no row with the id 3"), std::string::npos);
}

TEST_F(Packing, ASheetLoadsWithEachFrameInItsPlace) {
    // tile.svg doubles w, so 1.a1 is 1 * 50 * 2 = 100 wide and 1.a3 is 3 * 50 * 2 = 300, while 1.b
    // keeps the default 8.
    ASSERT_TRUE(pack("sheet 1/1.plist 1/1.pvr.ccz 1.*\n1.a{1..3}.png tile.svg w={{n*50}}\n1.b.png tile.svg fill=blue")
                    .succeeded);
    ASSERT_TRUE(SpriteFrameCache::addSpriteFrames("1/1.plist"));
    for (const auto& [name, width, color] :
         {std::tuple{"1.a1.png", 100, kRed}, {"1.a3.png", 300, kRed}, {"1.b.png", 8, kBlue}}) {
        const SpriteFrame* frame = SpriteFrameCache::getSpriteFrame(name);
        ASSERT_TRUE(frame) << name;
        EXPECT_EQ(frame->rect.size, Size(width, 8));
        EXPECT_EQ(pixel("1/1.pvr.ccz", frame->rect.origin), color) << name;
        // Just outside its corner the frame's colour must go on, or filtering at the edge would
        // blend in something else.
        EXPECT_EQ(pixel("1/1.pvr.ccz", frame->rect.origin - Vec2(2, 2)), color) << name << " has no padding";
    }
}

TEST_F(Packing, FollowsChangesToWhatADrawingEmbedsAndToTheManifest) {
    write("pair.svg",
          R"(<svg width="16" height="8"><embed src="tile.svg"/><embed src="tile.svg" x="8" fill="blue"/></svg>)");
    ASSERT_TRUE(pack("pair.png pair.svg\n002/1.pvr.ccz tile.svg").succeeded);
    EXPECT_EQ(pixel("pair.png", {2, 2}), kRed);
    EXPECT_EQ(pixel("pair.png", {12, 2}), kBlue);
    EXPECT_FALSE(Files::exists("002/1.pvr.ccz"));
    EXPECT_TRUE(Files::exists(folder / "out/resources/002/1.pvr.ccz"));

    // pair.svg itself is unchanged and reaches this rectangle only through tile.svg, so the packer
    // has to follow the whole chain. The manifest line dropped below must take its old output with
    // it.
    write("kit.svg", R"(<svg><rect id="tile" width="999" height="9" fill="blue"/></svg>)");
    ASSERT_TRUE(pack("pair.png pair.svg").succeeded);
    EXPECT_EQ(pixel("pair.png", {2, 2}), kBlue);
    EXPECT_FALSE(Files::exists(folder / "out/resources/002/1.pvr.ccz"));
}

TEST_F(Packing, AFaultFailsTheBuildAndNamesItsLine) {
    write("unset.svg", R"(<svg width="{{wide}}" height="8"/>)");
    write("lost.svg", R"(<svg width="8" height="8"><use href="#nowhere"/></svg>)");
    write("self.svg", R"(<svg width="8" height="8"><embed src="self.svg"/></svg>)");
    // The hit at 2 lies past the end at 1. In the tune below, the second bar has three quarter
    // notes where 4/4 asks for four.
    write("late.anim", "animation a 1\nhit at=2\nend");
    write("short.abc", "X:1\nM:4/4\nL:1/4\nK:C\nCDEF|CDE|CDEF|\n");
    const std::pair<const char*, const char*> cases[] = {
        {"a.png tile.svg\na.png tile.svg", "a.manifest:2: a.png is already made by"},
        {"a.png absent.svg", "a.manifest:1: a.png: cannot read"},
        {"a.png unset.svg", "\"wide\" is not given"},
        {"a.png lost.svg", "nothing has the id \"nowhere\""},
        {"a.png self.svg", "embeds itself"},
        {"a.ssbp late.anim", "late.anim:2: the hit comes after the end"},
        {"a.ogg short.abc seconds=6", "Bar"},
    };
    for (const auto& [manifest, message] : cases) {
        const PackerRun run = pack(manifest);
        EXPECT_FALSE(run.succeeded) << manifest;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
}

}  // namespace
