/*
 * Checks that the built game content is complete: every picture, animation, sound and glyph that
 * the tables ask for can be loaded. The tables are read from the source tree, the assets from the
 * build directory, so both the resources and the package must be built first. The helpers turn an
 * id into a file name and load it through the engine's own loaders. Many failures surface only as
 * log warnings, which the fixture turns into test failures.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "common/Settings.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/audio/Audio.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Utf8.h"
#include "platform/render/Font.h"
#include "platform/render/TextureCache.h"
#include "tests/content/Packer.h"
#include "tests/support/TempDirectory.h"

namespace {

using namespace engine;
using nlohmann::json;
namespace fs = std::filesystem;

/// An item's icon is a tile smaller than a creature's, so that a row of drops at full size keeps each count clear of
/// the next, in a picture wide enough to keep a day's label on the login wheel clear of its count.
constexpr Size kCreatureIconSize{152, 152};
constexpr Size kItemIconSize{140, 96};

// Reads from the source tree. A missing table throws from value() and so ends the test at once.
json table(const std::string& name) {
    return json::parse(Files::read(common::sourceDirectory() / "content/tables" / (name + ".json")).value());
}

// Returns an empty size for a missing picture, so that a caller comparing sizes carries on without
// touching a null texture.
Size expectPicture(const std::string& stem) {
    const Texture* texture = TextureCache::addImage(stem + ".pvr.ccz");
    EXPECT_TRUE(texture) << stem;
    return texture ? texture->getSize() : Size();
}

void expectIcon(const char* folder, int id) {
    // Comparing through string_view compares the letters; two const char pointers would be
    // compared by address.
    const Size size = std::string_view(folder) == "004" ? kItemIconSize : kCreatureIconSize;
    EXPECT_EQ(expectPicture(fmt::format("{}/{}", folder, id)), size) << folder << '/' << id;
}

void expectGacha(int id) {
    expectPicture(fmt::format("009/{}", id));
    expectPicture(fmt::format("009/{}k", id));
}

// Nothing is asserted here: a sound that cannot be loaded is reported by a warning, so this helper
// checks something only while the fixture's observer is set.
void expectEffects(const std::vector<int>& numbers) {
    for (const int number : numbers) Audio::preloadEffect(fmt::format("007a/SE{}.ogg", number));
}

/// Each piece is read on a loader and starts in the frame after; a missing or damaged one warns then.
void expectMusic(const std::vector<int>& numbers) {
    for (const int number : numbers) {
        const std::string file = fmt::format("007a/BG{}.ogg", number);
        Audio::playMusic(file);
        // The wait lets the loader finish and runPosted then carries out what it handed to the
        // main thread. Asking the mixer earlier would find no music yet.
        ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
        MainThread::runPosted();
        EXPECT_TRUE(Audio::mixerPlaysMusicForTests()) << file;
    }
}

/// Returns whether the animation makes enemies flinch.
bool expectAnimation(const std::string& file, const std::string& variant) {
    AnimationLibrary::add("006/ef_" + file + ".ssbp");
    // For file at_00 and variant _001 the name searched for is ef_at_00_001/at_00_001 in ef_at_00.
    const auto clip = AnimationLibrary::find("ef_" + file, fmt::format("ef_{0}{1}/{0}{1}", file, variant));
    EXPECT_TRUE(clip) << file << variant;
    // EXPECT does not stop the function, so a missing clip has to return before it is used.
    if (!clip) return false;
    bool flinches = false;
    // Each piece of user data is JSON with a and s. One a above 0 is enough to count as flinching,
    // and an s above 0 is the number of a sound that has to exist too.
    for (const auto& data : clip->animation.userData) {
        const json hit = json::parse(data.text);
        flinches = flinches || hit.at("a") > 0;
        if (hit.at("s") > 0) expectEffects({hit.at("s").get<int>()});
    }
    return flinches;
}

void expectTablePictures() {
    for (const json& creature : table("creatures")) {
        expectPicture("001/" + creature.at("id").dump());
        expectIcon("002", creature.at("id"));
    }
    for (const json& item : table("items")) expectIcon("004", item.at("id"));
    for (const json& gacha : table("gachas")) expectGacha(gacha.at("id"));
    for (const json& group : table("quest-groups")) {
        expectPicture("801/" + group.at("background").dump());
        // A group may do without a banner, but a background is required, as at() throws when the
        // key is absent.
        if (group.contains("banner")) expectPicture("010/" + group.at("banner").get<std::string>());
    }
}

void expectSkillEffects() {
    for (const json& skill : table("skills")) {
        const json& animation = skill.at("animation");
        // The short prefix matches both enemy and enemies. The comparison below works both ways:
        // an attack must make enemies flinch and a skill for allies must not.
        const bool aimsAtEnemies = skill.at("main").at("to").get<std::string>().starts_with("enem");
        EXPECT_EQ(expectAnimation(animation.at("file"), animation.at("variant")), aimsAtEnemies) << skill.at("name");
        expectEffects(animation.at("sounds"));
    }
}

void expectGlyphs(const char* folder) {
    const Font* font = Font::get("fonts/C4_GothicDeux_RE.TTF", 24);
    ASSERT_TRUE(font);
    for (const auto& file : fs::directory_iterator(common::sourceDirectory() / "content" / folder)) {
        const std::u32string text = decodeUtf8(Files::read(file.path()).value());
        // The set tries each character once per file, however often it occurs. Line breaks are
        // exempt because they are never drawn.
        for (const char32_t character : std::set(text.begin(), text.end())) {
            EXPECT_TRUE(character == '\n' || font->hasGlyph(character))
                << fmt::format("U+{:04X} in ", std::uint32_t{character}) << file;
        }
    }
}

/// Sees the package as a fresh install does. The loaders warn of what they cannot load, and a warning fails the test.
class Content : public testing::Test {
protected:
    // The dummy driver is set before anything can open audio, and the texture key before any
    // picture is decoded. The observer comes last and watches whatever the test then loads.
    Content() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Files::setRoots(common::buildDirectory() / "package", data_.path());
        Files::setSearchPaths({"images"});
        TextureCache::setKey(common::Settings::load(common::sourceDirectory() / "config/settings.json").textureKey);
        log::setObserver(
            [](log::Level level, const std::string& message) { EXPECT_LT(level, log::Level::Warning) << message; });
    }
    // The caches are global, so they are emptied to keep one test's assets from satisfying the
    // next. The observer goes last, so a warning during the clean-up still counts.
    ~Content() override {
        Audio::shutDown();
        AnimationLibrary::removeAll();
        TextureCache::removeAllTextures();
        Font::removeAll();
        drainAutoreleasePool();
        log::setObserver(nullptr);
    }

private:
    TempDirectory data_;
};

TEST_F(Content, Complete) {
    // Replaces the package's search path set by the fixture, so that lookups go to the full set of
    // resources.
    Files::setSearchPaths({common::buildDirectory() / "resources"});
    expectTablePictures();
    expectSkillEffects();
    for (const char* variant : {"_220", "_221", "_222", "_224"}) expectAnimation("ui_01", variant);
    for (const char* variant : {"_301", "_311", "_312", "_313", "_321", "_323"}) expectAnimation("pl_00", variant);
    // These numbers, like the sounds and variants around them, are listed by hand: no table names
    // them here, so one newly used in code has to be added.
    expectMusic({1, 2, 11, 27, 28, 29, 36, 108});
    expectEffects({8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23,  25,  31, 32,
                   33, 34, 37, 38, 39, 40, 41, 42, 43, 45, 46, 47, 103, 104, 106});
    expectGlyphs("tables");
    expectGlyphs("pages");
}

TEST_F(Content, ThePackageHoldsWhatIsNeededWithoutADownload) {
    // Id 0 and gacha 9999 are in addition to what the tables list. The search path stays as the
    // fixture set it, so a file present only in the full resources fails here.
    expectPicture("001/0");
    for (const char* folder : {"002", "004"}) expectIcon(folder, 0);
    for (const int gacha : {0, 9999}) expectGacha(gacha);
    for (const int background : {1, 2, 4, 6, 9}) expectPicture(fmt::format("801/{}", background));
    AnimationLibrary::add("006/ui_loading.ssbp");
    EXPECT_TRUE(AnimationLibrary::hasAnimation("ui_loading", "ui_loading/anime_1"));
    AnimationLibrary::add("ef_at_00.ssbp");
    EXPECT_TRUE(expectAnimation("at_00", "_001"));
    expectMusic({1, 11, 27});
    expectEffects({3, 4, 5, 10});
    for (int typing = 900; typing <= 915; ++typing) expectEffects({typing});
}

TEST_F(Content, ABannerPromisesTheLowestRarityOfItsGacha) {
    std::map<int, int> rarities;
    for (const json& creature : table("creatures")) rarities[creature.at("id")] = creature.at("rarity");
    json gachas = table("gachas");
    // The trial draw is not in the gachas table. It is added under the number its banner uses,
    // with prizes taken from the rules, so that it goes through the same check.
    gachas.push_back({{"id", 9999}, {"prizes", table("rules").at("trialPrizes")}});
    const std::string manifest =
        Files::read(common::sourceDirectory() / "content/art/banners/banners.manifest").value();
    for (const json& gacha : gachas) {
        int lowest = std::numeric_limits<int>::max();
        // An unknown creature throws from at(). With prizes of rarity 5, 3 and 4 the lowest is 3,
        // and the banner's line has to contain ★3以上.
        for (const json& prize : gacha.at("prizes")) lowest = std::min(lowest, rarities.at(prize.at("creature")));
        // The extension is part of the search, so that id 1 does not match the entry of 10. If
        // there is no entry, start is npos and substr throws.
        const std::size_t start = manifest.find("009/" + gacha.at("id").dump() + ".pvr.ccz");
        const std::string line = manifest.substr(start, manifest.find('\n', start) - start);
        EXPECT_NE(line.find(fmt::format("★{}以上", lowest)), std::string::npos) << line;
    }
}

TEST_F(Content, ContactSheet) {
    const fs::path sheet = common::buildDirectory() / "shots/content.png";
    // A sheet left by an earlier run would let the last check pass without a new one being drawn.
    fs::remove(sheet);
    const PackerRun run =
        runPacker(fmt::format("--out '{}' --preview '{}' --cell 260 '001/*' '002/*' '004/*' '009/*' '010/*' '801/*'",
                              common::buildDirectory().string(), sheet.string()));
    EXPECT_TRUE(run.succeeded) << run.output;
    EXPECT_TRUE(TextureCache::decode(Files::read(sheet).value_or("")));
}

}  // namespace
