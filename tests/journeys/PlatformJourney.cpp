#include "Classes/Engine.h"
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

namespace {

constexpr Color kGround{0, 0, 80};
constexpr Color kRed{255, 0, 0};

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
    put(scene, Sprite::createWithFrame(redSquare()), {320, 1260})->setOpacity(51);
    put(scene, createNode<ProgressBar>(redSquare(), ProgressBar::Type::Bar), {440, 1260})->setPercentage(50);
    put(scene, createNode<ProgressBar>(redSquare(), ProgressBar::Type::Radial), {560, 1260})->setPercentage(25);
    put(scene, createNode<NineSlice>(redSquare(), Rect(30, 30, 40, 40)), {680, 1200})->setContentSize({100, 220});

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

void expectDrawings(const Bitmap& picture) {
    const struct {
        const char* what;
        Vec2 point;
        Color color;
    } cases[] = {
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
    for (const auto& each : cases) EXPECT_EQ(Driver::colorAt(picture, each.point), each.color) << each.what;
}

void addList(Node* scene, std::vector<int>& tappedRows) {
    constexpr int kRows = 12;
    ScrollView* list = put(scene, ScrollView::create({300, 200}), {30, 870});
    list->setContentSize({300, 70 * kRows});
    list->setContentOffset(list->minContainerOffset());
    for (int i = 0; i < kRows; ++i) {
        Node* row = put(list, block(kRed, {300, 70}), {0, 70 * (kRows - 1 - i)});
        put(row, Label::create(fmt::format("{}行目", i + 1), kSystemFont, 30), {100, 35});
        row->addTouchListener({.ended = [=, &tappedRows](const Touch& touch) {
            const bool onRow =
                row->containsWorldPoint(touch.location) && list->getViewRect().containsPoint(touch.location);
            if (onRow && !list->isTouchMoved()) tappedRows.push_back(i + 1);
        }});
    }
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
        player.wait(0.5);
        player.shot("drawn");
        expectDrawings(player.capture());

        player.tap("2行目");
        player.drag({200, 880}, {200, 1330}, 0.1);
        player.wait(2);
        player.tap("12行目");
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
