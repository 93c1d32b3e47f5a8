#include <array>
#include <chrono>
#include <cmath>

#include "platform/core/MainThread.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/SystemFont.h"
#include "platform/scene/ClippingNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/Layer.h"
#include "platform/scene/PreparedAssets.h"
#include "platform/scene/ProgressBar.h"
#include "platform/scene/Sprite.h"
#include "platform/widget/ScrollView.h"
#include "tests/support/Screen.h"

using namespace engine;

namespace {

constexpr int kSide = 600;

/// An opaque disc with a clear hole and a soft rim, in colours that differ from place to place.
Bitmap washer() {
    Bitmap bitmap{kSide, kSide, {}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double inside = std::min(280 - std::hypot(x - 300, y - 300), std::hypot(x - 200, y - 200) - 70);
            const double alpha = std::clamp(inside / 8, 0.0, 1.0);
            for (const int level : {x % 256, y % 256, 200, 255}) {
                bitmap.pixels.push_back(static_cast<std::uint8_t>(level * alpha));
            }
        }
    }
    return bitmap;
}

/// Pictures that hide each other in part, each in another manner.
void pileUp(Node* scene, Texture* texture) {
    const auto add = [&](Node* parent, Vec2 position) {
        Sprite* sprite = parent->addChild(Sprite::createWithFrame(SpriteFrame::whole(texture)));
        sprite->setPosition(position);
        return sprite;
    };
    scene->removeAllChildren();
    add(scene, {375, 667})->setScale(3.1f);
    add(scene, {300, 1000})->setRotation(20);
    add(scene, {400.3, 900.6})->setFlippedX(true);
    add(scene, {500, 1100})->setOpacity(200);
    add(scene, {200, 700})->setBlend(Blend::Additive);
    add(scene->addChild(ScrollView::create({400, 300})), {250, 200})->setScale(-1.2f, 0.9f);
    add(scene->addChild(ClippingNode::create(PolygonNode::create({{400, 100}, {750, 100}, {750, 700}}))), {550, 400});
}

/// A tile of one colour with a clear margin, placed off the renderer's grid of cells, as a sheet holds a plain fill.
Bitmap tileOf(std::uint8_t level) {
    constexpr int kTile = 100;
    Bitmap bitmap{kTile, kTile, std::vector<std::uint8_t>(std::size_t{4} * kTile * kTile, 0)};
    for (int y = 13; y < 77; ++y) {
        for (int x = 13; x < 77; ++x) {
            const std::array<std::uint8_t, 4> pixel{level, level, level, 255};
            std::ranges::copy(pixel, bitmap.pixels.begin() + (y * kTile + x) * 4);
        }
    }
    return bitmap;
}

/// Dimmers and flashes from a white tile, and one from an opaque grey one, over a coloured scene: stretched past the
/// screen (in light, translucent and opaque, clipped by a scroll view and by a mask), and placed so that a little of
/// the clear margin shows at one edge, which a mapping that mirrored either axis would miss.
void dimOver(Node* scene, Texture* white, Texture* nearlyWhite) {
    pileUp(scene, makeRef<Texture>(washer()));
    const auto add = [&](Node* parent, Texture* tile, Vec2 position, Vec2 scale, Color color, int opacity) {
        Sprite* sprite = parent->addChild(Sprite::createWithFrame(SpriteFrame::whole(tile)));
        sprite->setPosition(position);
        sprite->setScale(scale.x, scale.y);
        sprite->setColor(color);
        sprite->setOpacity(opacity);
        return sprite;
    };
    add(scene, white, {375, 667}, {40, 40}, {255, 255, 255}, 255);
    pileUp(scene->addChild(Node::create()), makeRef<Texture>(washer()));
    add(scene, white, {375, 667}, {40, 40}, {12, 8, 32}, 128);
    add(scene, nearlyWhite, {375, 667}, {40, 40}, {200, 90, 60}, 100);
    add(scene, white, {375, 667}, {40, 40}, {255, 211, 106}, 90)->setBlend(Blend::Additive);
    add(scene, white, {100, 300}, {6, 6}, {255, 120, 40}, 200);
    add(scene, white, {1200, 667}, {30, 30}, {40, 200, 255}, 160);
    add(scene, white, {1200, 667}, {-40, 40}, {90, 255, 90}, 120);
    add(scene, white, {375, 120}, {40, -40}, {255, 90, 200}, 120);
    add(scene->addChild(ScrollView::create({400, 300})), white, {200, 150}, {40, 40}, {30, 30, 200}, 150);
    Node* mask = scene->addChild(ClippingNode::create(PolygonNode::create({{400, 100}, {750, 100}, {750, 700}})));
    add(mask, white, {375, 667}, {40, 40}, {200, 30, 30}, 255);
}

}  // namespace

TEST_F(Screen, AWhitePictureTintedLooksTheSameDrawnWithoutItsTexture) {
    dimOver(scene(), makeRef<Texture>(tileOf(255)), makeRef<Texture>(tileOf(160)));
    const Bitmap cut = driver.capture();

    const auto pasted = [](std::uint8_t level) {
        const auto texture = makeRef<Texture>(tileOf(level));
        texture->paste(tileOf(level), 0, 0);
        return texture;
    };
    dimOver(scene(), pasted(255), pasted(160));
    EXPECT_EQ(cut.pixels, driver.capture().pixels);

    // Between two plain layers, a white picture drawn in its tint alone shares their draw call.
    scene()->removeAllChildren();
    scene()->addChild(LayerColor::create({0, 0, 200, 255}, {300, 300}));
    scene()->addChild(Sprite::createWithFrame(SpriteFrame::whole(makeRef<Texture>(tileOf(255)))))->setScale(40);
    scene()->addChild(LayerColor::create({200, 0, 0, 120}, {300, 300}))->setPosition({100, 100});
    driver.runtime().drawFrame();
    EXPECT_EQ(driver.runtime().renderer().drawCalls(), 1);
}

TEST_F(Screen, LeavingOutClearAndHiddenPartsChangesNoPixel) {
    pileUp(scene(), makeRef<Texture>(washer()));
    const Bitmap cut = driver.capture();

    // A texture that has been pasted into is always drawn whole.
    const auto pasted = makeRef<Texture>(washer());
    pasted->paste(washer(), 0, 0);
    pileUp(scene(), pasted);
    const Bitmap whole = driver.capture();

    constexpr int kRounding = 4;
    int differing = 0;
    for (std::size_t i = 0; i < cut.pixels.size(); ++i)
        differing += std::abs(cut.pixels[i] - whole.pixels[i]) > kRounding;
    EXPECT_EQ(differing, 0);
}

TEST_F(Screen, APictureHandedOverInPartsLooksAsOneHandedOverWhole) {
    pileUp(scene(), makeRef<Texture>(washer()));
    const Bitmap whole = driver.capture();
    const std::size_t rows = std::size_t{4} * kSide;

    const auto inParts = makeRef<Texture>(washer());
    int parts = 1;
    while (!inParts->uploadPart(250 * rows)) ++parts;
    EXPECT_EQ(parts, 3);
    pileUp(scene(), inParts);
    EXPECT_EQ(driver.capture().pixels, whole.pixels);

    // Drawn or pasted into before its last part, it hands over the rest then.
    const auto drawnEarly = makeRef<Texture>(washer());
    EXPECT_FALSE(drawnEarly->uploadPart(100 * rows));
    pileUp(scene(), drawnEarly);
    EXPECT_EQ(driver.capture().pixels, whole.pixels);
    const auto pastedEarly = makeRef<Texture>(washer());
    EXPECT_FALSE(pastedEarly->uploadPart(100 * rows));
    pastedEarly->paste(Bitmap{kSide, 50, std::vector<std::uint8_t>(std::size_t{50} * rows, 0)}, 0, 500);
    const auto pasted = makeRef<Texture>(washer());
    pasted->paste(Bitmap{kSide, 50, std::vector<std::uint8_t>(std::size_t{50} * rows, 0)}, 0, 500);
    pileUp(scene(), pasted);
    const Bitmap pastedWhole = driver.capture();
    pileUp(scene(), pastedEarly);
    EXPECT_EQ(driver.capture().pixels, pastedWhole.pixels);
}

TEST_F(Screen, APictureInStripsLooksAsOneInOnePiece) {
    constexpr int kRowsInStrip = 37;
    const auto draw = [&](std::size_t stripBytes) {
        Texture::setStripBytesForTests(stripBytes);
        const auto texture = makeRef<Texture>(washer());
        Texture::setStripBytesForTests(0);
        pileUp(scene(), texture);
        // Tilted, so that its texture coordinates are not linear on the screen, and through a fan of its own.
        Sprite* tilted = scene()->addChild(Sprite::createWithFrame(SpriteFrame::whole(texture)));
        tilted->setPosition({450, 400});
        tilted->setRotation3D(50, 20, 10);
        auto* radial =
            scene()->addChild(makeAutoreleased<ProgressBar>(SpriteFrame::whole(texture), ProgressBar::Type::Radial));
        radial->setPosition({200, 300});
        radial->setPercentage(70);
        return std::pair{texture->strips().size(), driver.capture()};
    };
    const auto [oneStrip, whole] = draw(std::size_t{1} << 30);
    // Each strip holds a row of each neighbour as well.
    const auto [manyStrips, cut] = draw(std::size_t{4} * kSide * (kRowsInStrip + 2));
    EXPECT_EQ(oneStrip, 1);
    EXPECT_EQ(manyStrips, (kSide + kRowsInStrip - 1) / kRowsInStrip);

    constexpr int kRounding = 2;
    int differing = 0;
    for (std::size_t i = 0; i < cut.pixels.size(); ++i)
        differing += std::abs(cut.pixels[i] - whole.pixels[i]) > kRounding;
    EXPECT_EQ(differing, 0);
}

TEST_F(Screen, LettersOnADenseScreenHaveMorePixelsInTheSamePlace) {
    for (const auto& [pixelsPerPoint, detail] :
         {std::pair{0.5f, 1}, {1.0f, 1}, {1.25f, 1}, {1.5f, 2}, {2.0f, 2}, {2.5f, 3}, {4.0f, 3}}) {
        EXPECT_EQ(Font::detailFor(pixelsPerPoint), detail) << pixelsPerPoint;
    }

    constexpr int kOutline = 3;
    Font* font = Font::get(kSystemBoldFont, 40);
    ASSERT_TRUE(font);
    for (const int outline : {0, kOutline}) {
        const Font::Glyph coarse = font->glyph(U'時', outline, 1);
        const Font::Glyph fine = font->glyph(U'時', outline, 2);
        ASSERT_TRUE(coarse.texture && fine.texture);
        // Each bitmap has a clear border of a pixel, and the outline is rounded to whole pixels.
        constexpr float kRounding = 1.5f;
        EXPECT_NEAR(fine.source.size.width, 2 * coarse.source.size.width, 2 * kRounding) << outline;
        EXPECT_NEAR(fine.size.width, coarse.size.width, kRounding) << outline;
        EXPECT_NEAR(fine.size.height, coarse.size.height, kRounding) << outline;
        EXPECT_NEAR(fine.offset.x, coarse.offset.x, kRounding) << outline;
        EXPECT_NEAR(fine.offset.y, coarse.offset.y, kRounding) << outline;
    }
    // A size that would not fit a page of the atlas at that detail is drawn as finely as fits.
    const Font::Glyph huge = Font::get(kSystemBoldFont, 200)->glyph(U'時', 0, 3);
    EXPECT_NEAR(huge.size.width, huge.source.size.width, 1);
}

TEST_F(Screen, PreparedTexturesOutliveAPurgeOnlyWhileHeld) {
    constexpr const char* kHeld = "100/012.png";
    constexpr const char* kOther = "100/020.png";
    std::optional<PreparedTextures> prepared(std::in_place, std::vector<std::string>{kHeld});
    driver.wait(0.5);
    // Kept here as well, so that a texture made anew cannot take the place of one that was dropped.
    const RefPtr<Texture> held = TextureCache::addImage(kHeld);
    const RefPtr<Texture> other = TextureCache::addImage(kOther);
    ASSERT_TRUE(held && other);

    TextureCache::removeAllTextures();
    EXPECT_EQ(TextureCache::addImage(kHeld), held);
    EXPECT_NE(TextureCache::addImage(kOther), other);
    prepared.reset();
    TextureCache::removeAllTextures();
    EXPECT_NE(TextureCache::addImage(kHeld), held);
}

TEST_F(Screen, ASheetsTextureStaysCachedWhileItsFramesAreLoaded) {
    constexpr const char* kSheet = "100/001.plist";
    ASSERT_TRUE(SpriteFrameCache::addSpriteFrames(kSheet));
    const std::string file = SpriteFrameCache::textureFile(kSheet);
    const RefPtr<Texture> sheet = TextureCache::addImage(file);
    TextureCache::removeAllTextures();
    EXPECT_EQ(TextureCache::addImage(file), sheet);

    SpriteFrameCache::removeSpriteFrames(kSheet);
    TextureCache::removeAllTextures();
    EXPECT_NE(TextureCache::addImage(file), sheet);
}

TEST_F(Screen, APreparedSheetIsReadOnALoaderOnceAndHeldWithItsTexture) {
    constexpr const char* kSheet = "700/001.plist";
    const int listReads = SpriteFrameCache::countListReadsForTests(kSheet);
    std::optional<PreparedTextures> prepared(std::in_place, std::vector<std::string>{},
                                             std::vector<std::string>{kSheet});
    driver.wait(0.5);
    const std::string file = SpriteFrameCache::textureFile(kSheet);
    const int textureLoads = TextureCache::countLoadsForTests(file);
    TextureCache::removeAllTextures();
    ASSERT_TRUE(SpriteFrameCache::addSpriteFrames(kSheet));
    EXPECT_EQ(SpriteFrameCache::countListReadsForTests(kSheet), listReads + 1);
    EXPECT_EQ(SpriteFrameCache::countListReadsForTests(kSheet, true), 0);
    EXPECT_EQ(TextureCache::countLoadsForTests(file), textureLoads) << "held through the purge";
    EXPECT_EQ(TextureCache::countLoadsForTests(file, true), 0);

    // The next scene that shows it finds its list kept, until all the frames go.
    SpriteFrameCache::removeSpriteFrames(kSheet);
    prepared.reset();
    ASSERT_TRUE(SpriteFrameCache::addSpriteFrames(kSheet));
    EXPECT_EQ(SpriteFrameCache::countListReadsForTests(kSheet), listReads + 1);
    SpriteFrameCache::removeAllSpriteFrames();
    ASSERT_TRUE(SpriteFrameCache::addSpriteFrames(kSheet));
    EXPECT_EQ(SpriteFrameCache::countListReadsForTests(kSheet), listReads + 2);
}

TEST_F(Screen, PreparedAssetsAreReadyOnceLoadedOrFoundMissing) {
    constexpr const char* kSheet = "800/001.plist";
    constexpr const char* kPicture = "100/013.png";
    const PreparedAssets assets({.pictures = {kPicture, "100/missing.png"},
                                 .sheets = {kSheet, "100/missing.plist"},
                                 .animations = {"006/ef_ui_01.ssbp", "006/missing.ssbp"}});
    driver.waitUntil("the assets are ready", [&] { return assets.isReady(); });
    // Ready means that nothing is left for the main thread to read.
    ASSERT_TRUE(SpriteFrameCache::addSpriteFrames(kSheet));
    EXPECT_EQ(SpriteFrameCache::countListReadsForTests(kSheet, true), 0);
    EXPECT_EQ(TextureCache::countLoadsForTests(SpriteFrameCache::textureFile(kSheet), true), 0);
    ASSERT_TRUE(TextureCache::addImage(kPicture));
    EXPECT_EQ(TextureCache::countLoadsForTests(kPicture, true), 0);
    SpriteFrameCache::removeSpriteFrames(kSheet);
}

TEST_F(Screen, ADroppedTextureGoesInALaterFrameOnceNothingShowsIt) {
    const std::vector<std::string> files{"100/010.png", "100/012.png", "100/013.png", "100/020.png", "100/100.png"};
    std::vector<Weak<Texture>> dropped;
    for (const std::string& file : files) dropped.emplace_back(TextureCache::addImage(file));
    RefPtr<Texture> shown = TextureCache::addImage("101/010.png");
    const Weak<Texture> watched = shown;
    ASSERT_TRUE(std::ranges::all_of(dropped, [](const auto& texture) { return texture.get() != nullptr; }));

    TextureCache::removeAllTextures();
    EXPECT_TRUE(std::ranges::all_of(dropped, [](const auto& texture) { return texture.get() != nullptr; }))
        << "none in the purge's own frame";
    driver.step();
    EXPECT_TRUE(std::ranges::any_of(dropped, [](const auto& texture) { return texture.get() != nullptr; }))
        << "not all in one frame";
    driver.wait(0.2);
    EXPECT_TRUE(std::ranges::none_of(dropped, [](const auto& texture) { return texture.get() != nullptr; }));
    EXPECT_TRUE(watched.get()) << "kept while it is held";
    shown.reset();
    driver.wait(0.2);
    EXPECT_FALSE(watched.get());
}

TEST_F(Screen, APreparedPictureIsDecodedOnceWhetherItIsReadyOrNot) {
    const std::string ready = Files::getWritablePath() + "ready.pvr.ccz";
    const std::string asked = Files::getWritablePath() + "asked.pvr.ccz";
    const auto write = [](const std::string& file, int side) {
        const Bitmap plain{side, side, std::vector<std::uint8_t>(std::size_t{4} * side * side, 200)};
        Files::write(file, encodeTextureFile(plain, common::Settings::current().textureKey));
    };
    write(ready, 2);
    write(asked, 2);
    TextureCache::prepare({ready, asked});
    // Asked for in the same frame, before its loader has done: made then, and the loader's own result goes unused.
    const RefPtr<Texture> made = TextureCache::addImage(asked);
    Texture* answered = nullptr;
    TextureCache::addImageAsync(asked, [&](Texture* texture) { answered = texture; });
    ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
    driver.wait(0.2);
    write(ready, 4);

    ASSERT_TRUE(made);
    EXPECT_EQ(TextureCache::addImage(asked), made);
    EXPECT_EQ(answered, made);
    ASSERT_TRUE(TextureCache::addImage(ready));
    EXPECT_EQ(TextureCache::addImage(ready)->getSize(), Size(2, 2)) << "taken as the loader made it";
    EXPECT_EQ(TextureCache::countLoadsForTests(asked), 1);
    EXPECT_EQ(TextureCache::countLoadsForTests(ready), 1);
}

TEST_F(Screen, PreparedLettersAreDrawnOnceOnLoadersAndLookAsThoseDrawnInTheFrame) {
    constexpr float kSize = 30;
    constexpr int kOutline = 3;
    Font* font = Font::get(kSystemBoldFont, kSize);
    ASSERT_TRUE(font);
    // Drawn in the frame, to compare with: a character that the prepared text holds, in another size.
    const Font::Glyph here = Font::get(kSystemBoldFont, kSize + 1)->glyph(U'錬', kOutline);
    Label::prepare("錬金術の塔", kSystemBoldFont, kSize, kOutline);
    // Asked for at once, before the loaders can have done: drawn here or waited for, but once all the same.
    const Font::Glyph asked = font->glyph(U'塔', kOutline);
    ASSERT_TRUE(MainThread::waitForWork(std::chrono::seconds(30)));
    MainThread::runPosted();

    const int drawnHere = Font::countDrawsForTests(U'錬', true);
    const Font::Glyph prepared = font->glyph(U'錬', kOutline);
    EXPECT_EQ(Font::countDrawsForTests(U'錬', true), drawnHere) << "placed as a loader drew it";
    EXPECT_EQ(Font::countDrawsForTests(U'錬'), 3) << "the fill and the outline ahead, and the other size here";
    EXPECT_EQ(Font::countDrawsForTests(U'塔'), 2);
    EXPECT_EQ(font->glyph(U'塔', kOutline).source, asked.source);
    ASSERT_TRUE(prepared.texture && asked.texture);
    EXPECT_NEAR(prepared.size.width, here.size.width * kSize / (kSize + 1), 2);
    EXPECT_NEAR(prepared.offset.x, here.offset.x, 1);
}

namespace {

/// How many pixels of the picture are partly inked: few where the letters' edges are sharp. The letters are white on
/// black.
struct Ink {
    int full = 0;
    int partial = 0;
};

Ink inkOf(const Bitmap& picture) {
    Ink ink;
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        const int level = picture.pixels[i];
        ink.full += level > 220;
        ink.partial += level > 35 && level <= 220;
    }
    return ink;
}

/// The scene drawn by a renderer of its own, with `pixelsPerPoint` pixels of the surface to a point.
Bitmap drawAt(float pixelsPerPoint) {
    const Size surface = Director::getInstance()->getVisibleSize();
    Renderer renderer;
    renderer.beginFrame(surface, {{}, surface}, {surface.width / pixelsPerPoint, surface.height / pixelsPerPoint});
    Director::getInstance()->draw(renderer);
    renderer.endFrame();
    return renderer.readPixels();
}

}  // namespace

TEST_F(Screen, ALabelThroughADenseViewportUsesItsFinerLetters) {
    // The same letters twice as large on the surface: as a label drawn at twice the pixels to a point, and as one that
    // is scaled to twice its size, which only stretches its coarse letters.
    constexpr float kSize = 30;
    Label* label = scene()->addChild(Label::create("時計の街", kSystemBoldFont, kSize));
    label->setPosition({150, 150});
    const Ink dense = inkOf(drawAt(2));
    label->setScale(2);
    label->setPosition({300, 300});
    const Ink stretched = inkOf(drawAt(1));

    // As much ink in both, but the finer letters' edges are about half as wide.
    EXPECT_NEAR(dense.full + dense.partial / 2, stretched.full + stretched.partial / 2,
                (stretched.full + stretched.partial / 2) / 10);
    EXPECT_LT(dense.partial, stretched.partial * 3 / 4)
        << dense.partial << " partly inked pixels against " << stretched.partial;
}

/// Four letters of 30 fit a width of 130. A paragraph that the width breaks leaves no letter alone on its last line,
/// where the line above can give it a neighbour; a line written alone stays so.
TEST_F(Screen, AWrappedParagraphLeavesNoLetterAloneOnItsLastLine) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"あいう", {"あいう"}},
        {"あいうえお", {"あいう", "えお"}},
        // A small kana never begins a line, so the break moves back before the letter that it follows.
        {"進軍ラッパ", {"進軍", "ラッパ"}},
        {"あいうえおかきくけ", {"あいうえ", "おかき", "くけ"}},
        {"あいうえおか", {"あいうえ", "おか"}},
        {"あいうえ\nお", {"あいうえ", "お"}},
        {"あいうえおかきく\nさしすせそ", {"あいうえ", "おかきく", "さしす", "せそ"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(Label::linesOf(text, kSystemBoldFont, 30, 130), lines) << text;
}
