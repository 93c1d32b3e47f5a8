/*
 * Builds scenes from the platform's own nodes and checks them by the colour at chosen points, by
 * what touches and typing bring about, and by the number of draw calls. The first test puts
 * drawings, a list, an edit box and a web page into one scene, checks the picture while it is
 * untouched, and then works the controls. The other tests start from the fixture's scene and look
 * at one matter each: nested stencils, radial bars, cross-fades and the sharing of draw calls.
 * Points count from the lower left corner.
 */
#include <numbers>

#include "Classes/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/SystemFont.h"
#include "platform/scene/ClippingNode.h"
#include "platform/scene/Director.h"
#include "platform/scene/NineSlice.h"
#include "platform/scene/ProgressBar.h"
#include "platform/widget/EditBox.h"
#include "platform/widget/ScrollView.h"
#include "platform/widget/WebView.h"
#include "tests/support/Journey.h"
#include "tests/support/PeerServer.h"
#include "tests/support/Screen.h"

namespace {

constexpr Color kGround{0, 0, 80};
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};

template <class T>
T* put(Node* parent, T* node, Vec2 position) {
    node->setPosition(position);
    return parent->addChild(node);
}

LayerColor* block(Color color, Size size) {
    return LayerColor::create({color.r, color.g, color.b, 255}, size);
}

SpriteFrame redSquare() {
    constexpr int kSide = 100;
    Bitmap bitmap{kSide, kSide, {}};
    for (int i = 0; i < kSide * kSide; ++i) bitmap.pixels.insert(bitmap.pixels.end(), {255, 0, 0, 255});
    return SpriteFrame::whole(makeRef<Texture>(std::move(bitmap)));
}

/// Two rows of things that only draw, each about a point on a grid 120 wide.
void addDrawings(Node* scene) {
    put(scene, Sprite::createWithFrame(redSquare()), {80, 1260});
    put(scene, Sprite::createWithFrame(redSquare()), {200, 1260})->setBlend(Blend::Additive);
    // An opacity of 51 is a fifth: over the ground it gives red 255 / 5 = 51 and blue 80 * 4 / 5 =
    // 64.
    put(scene, Sprite::createWithFrame(redSquare()), {320, 1260})->setOpacity(51);
    // The bar reaches from 390 to 490, so at 50 percent it is filled up to 440, between the two
    // points that are checked.
    put(scene, createNode<ProgressBar>(redSquare(), ProgressBar::Type::Bar), {440, 1260})->setPercentage(50);
    put(scene, createNode<ProgressBar>(redSquare(), ProgressBar::Type::Radial), {560, 1260})->setPercentage(25);
    // At 220 high it spans 1090 to 1310, so the checked point at 1100 lies beyond the unstretched
    // picture, which would end at 1150.
    put(scene, createNode<NineSlice>(redSquare(), Rect(30, 30, 40, 40)), {680, 1200})->setContentSize({100, 220});

    // The stencil is the triangle below the line from (100, 0) to (0, 100). The checked points lie
    // at (20, 20), inside it, and at (80, 80), outside it, and inverting swaps what they show.
    for (const bool inverted : {false, true}) {
        auto* clip = put(scene, ClippingNode::create(PolygonNode::create({{0, 0}, {100, 0}, {0, 100}})),
                         {inverted ? 150 : 30, 1090});
        clip->setInverted(inverted);
        clip->addChild(block(kRed, {100, 100}));
    }
    Label* label = put(scene, Label::create("■時計", kSystemBoldFont, 80), {440, 1140});
    label->setColor(kRed);
    label->enableOutline({255, 255, 255, 255}, 4);
}

struct Pixel {
    const char* what;
    Vec2 point;
    Color color;
};

void expectColors(const Bitmap& picture, const std::vector<Pixel>& pixels) {
    // Graphics drivers round a blend differently.
    constexpr int kTolerance = 2;
    for (const Pixel& pixel : pixels) {
        const Color seen = Driver::colorAt(picture, pixel.point);
        for (const auto channel : {&Color::r, &Color::g, &Color::b}) {
            EXPECT_NEAR(seen.*channel, pixel.color.*channel, kTolerance) << pixel.what;
        }
    }
}

void expectDrawings(const Bitmap& picture) {
    const std::vector<Pixel> pixels = {
        {"sprite", {80, 1260}, kRed},
        {"additive sprite", {200, 1260}, {255, 0, 80}},
        {"faint sprite", {320, 1260}, {51, 0, 64}},
        {"filled half of the bar", {420, 1260}, kRed},
        {"empty half of the bar", {460, 1260}, kGround},
        {"first quarter of the dial", {580, 1280}, kRed},
        {"last quarter of the dial", {540, 1280}, kGround},
        {"stretched nine-slice", {680, 1100}, kRed},
        {"inside the stencil", {50, 1110}, kRed},
        {"outside the stencil", {110, 1170}, kGround},
        {"inside the inverted stencil", {170, 1110}, kGround},
        {"outside the inverted stencil", {230, 1170}, kRed},
        {"letter", {360, 1140}, kRed},
        {"inside the scroll view", {300, 880}, kRed},
        {"below the scroll view", {300, 850}, kGround},
        {"picture of the web page", {375, 760}, {0, 200, 0}},
    };
    expectColors(picture, pixels);
}

void addList(Node* scene, std::vector<int>& tappedRows) {
    constexpr int kRows = 12;
    ScrollView* list = put(scene, ScrollView::create({300, 200}), {30, 870});
    list->setContentSize({300, 70 * kRows});
    // Rows are stacked from the bottom up, the first at 770 of 840, so the list has to start at
    // its lowest offset to show its beginning.
    list->setContentOffset(list->minContainerOffset());
    for (int i = 0; i < kRows; ++i) {
        Node* row = put(list, block(kRed, {300, 70}), {0, 70 * (kRows - 1 - i)});
        put(row, Label::create(fmt::format("{}行目", i + 1), kSystemFont, 30), {100, 35});
        row->addTouchListener({.ended = [=, &tappedRows](const Touch& touch) {
            // A row may stick out of the view, so the finger must lift within both, and a touch
            // that scrolled the list is no tap.
            const bool onRow =
                row->containsWorldPoint(touch.location) && list->getViewRect().containsPoint(touch.location);
            if (onRow && !list->isTouchMoved()) tappedRows.push_back(i + 1);
        }});
    }
}

using Drawing = Screen;

// Two opaque pixels, then two with an alpha of 20, which is about 0.08 and so below the threshold
// of 0.5 set in the stencil test.
SpriteFrame opaqueOnTheLeft() {
    return SpriteFrame::whole(makeRef<Texture>(Bitmap{4, 1, {9, 9, 9, 255, 9, 9, 9, 255, 0, 0, 0, 20, 0, 0, 0, 20}}));
}

}  // namespace

TEST_F(Journey, Platform) {
    const PeerServer peer;
    play([&](Player& player) {
        std::vector<int> tappedRows;
        Scene* scene = Scene::create();
        scene->addChild(block(kGround, scene->getContentSize()));
        addDrawings(scene);
        addList(scene, tappedRows);
        EditBox* box = put(scene, EditBox::create({340, 60}, "100/300.png"), {550, 970});
        box->setPlaceHolder("なまえ");
        WebView* page = put(scene, WebView::create(), {375, 420});
        page->setContentSize({600, 800});
        page->loadURL(peer.url("/pages/first"));
        Director::getInstance()->replaceScene(scene, 0.2);

        player.waitFor("最初のページ");
        // The fade of 0.2 seconds must be over before the colours are read.
        player.wait(0.5);
        player.shot("drawn");
        expectDrawings(player.capture());

        player.tap("2行目");
        player.drag({200, 880}, {200, 1330}, 0.1);
        player.wait(2);
        player.tap("12行目");
        // The drag in between must not count as a tap on the row where it began.
        EXPECT_EQ(tappedRows, (std::vector{2, 12}));
        EXPECT_FALSE(player.sees("3行目"));
        player.tap("なまえ");
        player.type("とけい職人");
        EXPECT_EQ(box->getText(), "とけい職人");
        player.tap("おわりへ");
        player.tap("つぎへ");
        player.waitFor("二番目のページ");
        player.shot("touched");
    });
}

TEST_F(Drawing, StencilsNestAndLeaveNothingBehind) {
    scene()->addChild(block(kGround, scene()->getContentSize()));
    Sprite* leftHalf = Sprite::createWithFrame(opaqueOnTheLeft());
    leftHalf->setAnchorPoint({0, 0});
    // The picture of 4 by 1 grows to 400 by 400, opaque up to x = 200.
    leftHalf->setScale(100, 400);
    ClippingNode* outer = scene()->addChild(ClippingNode::create(leftHalf));
    outer->setAlphaThreshold(0.5f);
    ClippingNode* hole = outer->addChild(ClippingNode::create(block(kWhite, {400, 100})));
    // Inverted, the stencil hides the lowest 100 of the red block, which leaves red between 100
    // and 200.
    hole->setInverted(true);
    hole->addChild(block(kRed, {400, 200}));
    put(outer, ClippingNode::create(block(kWhite, {100, 100})), {0, 200})->addChild(block(kGreen, {400, 200}));
    // This strip shows whether the outer stencil is back in force once the inner ones are done,
    // and the block after it whether drawing is free again outside them all.
    put(outer, block(kWhite, {400, 50}), {0, 350});
    put(scene(), block(kRed, {100, 100}), {500, 0});

    expectColors(driver.capture(), {{"inside the outer stencil and the hole", {50, 50}, kGround},
                                    {"inside the outer stencil, above the hole", {50, 150}, kRed},
                                    {"where the outer stencil is too faint", {300, 150}, kGround},
                                    {"inside a second inner stencil", {50, 250}, kGreen},
                                    {"outside it, where the first let through", {150, 250}, kGround},
                                    {"after the inner stencils", {150, 375}, kWhite},
                                    {"after them, outside the outer one", {300, 375}, kGround},
                                    {"after all of them", {550, 50}, kRed}});
}

TEST_F(Drawing, ARadialBarSweepsFromTwelveOClockEitherWay) {
    for (const bool reversed : {false, true}) {
        for (const int percentage : {0, 10, 40, 60, 90, 100}) {
            scene()->removeAllChildren();
            auto* dial = put(scene(), createNode<ProgressBar>(redSquare(), ProgressBar::Type::Radial), {100, 100});
            dial->setReversed(reversed);
            dial->setPercentage(static_cast<float>(percentage));
            const Bitmap picture = driver.capture();
            // The samples sit in the middle of each tenth while the percentages are whole tenths,
            // so none falls on an edge. At 40, those from 5 to 35 are red.
            for (int along = 5; along < 100; along += 10) {
                // A full turn is 100 along, so 25 is a quarter turn. Sine for x and cosine for y
                // put 0 at the top and go clockwise; a negative angle goes the other way.
                const double angle = (reversed ? -along : along) * std::numbers::pi / 50;
                const Vec2 point{100 + 45 * std::sin(angle), 100 + 45 * std::cos(angle)};
                EXPECT_EQ(Driver::colorAt(picture, point), along < percentage ? kRed : kBlack)
                    << along << " along a bar at " << percentage << (reversed ? ", reversed" : "");
            }
        }
    }
}

TEST_F(Drawing, ACrossFadeMixesTwoWholePictures) {
    put(scene(), block({200, 0, 0}, {100, 100}), {0, 1200});
    Node* leaving = put(scene(), block({200, 0, 0}, {100, 100}), {200, 1200});
    Scene* next = Scene::create();
    put(next, block({0, 0, 200}, {100, 1334}), {0, 0});
    put(next, block({0, 200, 0}, {100, 100}), {0, 0});
    Director::getInstance()->replaceScene(next, 1);
    driver.step();
    expectColors(driver.capture(), {{"the old scene as the fade begins", {50, 1250}, {200, 0, 0}},
                                    {"nothing new yet", {50, 50}, kBlack}});
    // From then on the old scene shows as it was when the fade began.
    leaving->removeFromParent();
    driver.wait(0.25);
    // At a quarter of the fade the old scene gives 200 * 3 / 4 = 150 and the new one 200 / 4 = 50.
    // The last point must show no blue: fading node by node would let the strip shine through the
    // green block.
    expectColors(driver.capture(), {{"both scenes", {50, 1250}, {150, 0, 50}},
                                    {"the old scene alone", {250, 1250}, {150, 0, 0}},
                                    {"the new scene, whose front hides its back", {50, 50}, {0, 50, 0}}});
    driver.wait(0.25);
    expectColors(driver.capture(), {{"both scenes, half way", {50, 1250}, {100, 0, 100}}});
    driver.wait(0.8);
    expectColors(driver.capture(), {{"the new scene", {50, 1250}, {0, 0, 200}}, {"nothing old", {250, 1250}, kBlack}});
}

TEST_F(Drawing, SpritesOfOneSheetShareADrawCall) {
    const SpriteFrame sheet = redSquare();
    for (int i = 0; i < 50; ++i) {
        Sprite* sprite = put(scene(), Sprite::createWithFrame(sheet.part({i, 0, 10, 10})), {10 * i + 10, 50});
        // Neither the opacity nor the blend may split the batch, so both vary from sprite to
        // sprite.
        sprite->setOpacity(255 - i);
        sprite->setBlend(i % 2 == 0 ? Blend::Normal : Blend::Additive);
    }
    driver.runtime().drawFrame();
    EXPECT_EQ(driver.runtime().renderer().drawCalls(), 1);
}

TEST_F(Drawing, CellsOfAGridShareDrawCallsAndKeepTheirOwnOrder) {
    const SpriteFrame sheet = redSquare();
    // Cells are 60 apart and 50 wide, so they do not overlap and their layers can be drawn
    // together: 30 nodes in 3 calls, although sprites and plain blocks alternate in the tree.
    for (int cell = 0; cell < 10; ++cell) {
        const Vec2 centre{60 * cell + 30, 50};
        put(scene(), Sprite::createWithFrame(sheet.part({0, 0, 50, 50})), centre);
        scene()->addChild(LayerColor::create({0, 0, 200, 255}, {30, 30}))->setPosition(centre - Vec2{15, 15});
        put(scene(), Sprite::createWithFrame(sheet.part({0, 0, 10, 10})), centre);
    }
    const Bitmap picture = driver.capture();
    // The last cell is centred on (570, 50). Its back sprite reaches up to 75, the block to 65 and
    // the front sprite to 55, so heights of 70, 60 and 50 each meet a different layer.
    const Color red = Driver::colorAt(picture, {570, 70});
    expectColors(picture, {{"the middle layer", {570, 60}, {0, 0, 200}}, {"the front layer", {570, 50}, red}});
    // The front was compared with the red read from the back, so this makes sure that red was
    // drawn at all.
    EXPECT_GT(red.r, 100);
    EXPECT_EQ(driver.runtime().renderer().drawCalls(), 3);
}
