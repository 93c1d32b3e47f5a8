/*
 * Drives a scene tree by hand and checks the exact order in which its events arrive. Witness nodes
 * and the listeners made by SceneGraph append short words to one shared string, so a single
 * comparison proves both which calls came and in what order. Time passes only where a test calls
 * run, so a state checked before and after it shows what waits for a frame. The later tests
 * compare numbers instead: transforms, scroll offsets, and the fit of a 750 by 1334 design into
 * frames of other shapes.
 */
#include "platform/widget/ScrollView.h"
#include "tests/support/Stage.h"

using namespace engine;

namespace {
/// Writes its stage events into a shared diary.
class Witness final : public Node {
public:
    Witness(std::string name, std::string& diary) : name_(std::move(name)), diary_(diary) {}
    void onEnter() override {
        diary_ += name_ + ".enter ";
        // Runs before the base class enters the children, so a hook can still add or remove one
        // that has not entered yet.
        if (entering) entering();
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        diary_ += name_ + ".settled ";
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        // The base goes first, so the children write their exits before their parent does.
        Node::onExit();
        diary_ += name_ + ".exit ";
        // Changes the parent's child list while an exit is under way; the exit must neither skip a
        // sibling nor come twice.
        removeFromParent();
    }
    std::function<void()> entering;

private:
    std::string name_;
    // A reference, so the string must outlive every node that may still write to it.
    std::string& diary_;
};

class SceneGraph : public Stage {
protected:
    // This body runs before the members are destroyed, so exits caused by ending the director
    // still find the diary. In the base destructor they would come too late.
    ~SceneGraph() override { director->end(); }

    Witness* witness(const char* name) { return createNode<Witness>(name, diary); }
    // The bare name marks a began, "/" an ended and "!" a cancelled. Returns the node, so that
    // calls can be nested or chained.
    Node* listen(Node* node, const std::string& name, bool claims, bool swallow) {
        node->addTouchListener({.swallow = swallow,
                                .began =
                                    [=, this](const Touch&) {
                                        diary += name;
                                        return claims;
                                    },
                                .ended = [=, this](const Touch&) { diary += "/" + name; },
                                .cancelled = [=, this](const Touch&) { diary += "!" + name; }});
        return node;
    }
    // Forgets earlier events first. The touch ends far from where it began, so an ended that is
    // logged went to its claimant wherever the finger was.
    std::string tap() {
        diary.clear();
        touches.began({10, 10});
        touches.ended({-500, 10});
        return diary;
    }

    std::string diary;
};

TEST_F(SceneGraph, ChildrenAddedOrRemovedWhileEnteringEnterOnceOrNever) {
    Witness* parent = witness("p");
    Witness* first = parent->addChild(witness("a"));
    Witness* second = parent->addChild(witness("b"));
    // c enters at once, being added to a parent that is entering, and the parent's own pass over
    // its children must not enter it again.
    parent->entering = [&] { parent->addChild(witness("c")); };
    // b leaves before its turn, so it appears nowhere in the diary.
    first->entering = [&] { second->removeFromParent(); };
    scene->addChild(parent);
    EXPECT_EQ(diary, "p.enter c.enter a.enter p.settled a.settled c.settled ");

    diary.clear();
    const Weak<Node> watched(parent);
    scene->removeChild(first);
    parent->removeFromParent();
    // A second removal must add no second exit.
    parent->removeFromParent();
    EXPECT_EQ(diary, "a.exit c.exit p.exit ");
    // The parent is only required to be gone once a frame has passed.
    run(kFrame);
    EXPECT_FALSE(watched);
    whileAlive(scene, [&](int) { diary = "called"; })(1);
    EXPECT_EQ(diary, "called");
}

TEST_F(SceneGraph, ACrossFadeRunsInOrderWithTouchesOff) {
    listen(scene->addChild(witness("old")), "o", true, true);
    Scene* next = Scene::create();
    listen(next->addChild(witness("new")), "n", true, true);
    diary.clear();
    touches.began({});
    director->replaceScene(next, 0.5);
    // The replacement has only been requested; the scenes change in the next run.
    EXPECT_EQ(director->getRunningScene(), scene);
    run(0.25);
    // The held touch is cancelled before the new scene enters, hence "o!o" first.
    EXPECT_EQ(diary, "o!onew.enter ");
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(tap(), "");
    // 0.25 and 0.3 together pass the fade's 0.5, so the old scene leaves and touches work again.
    run(0.3);
    EXPECT_EQ(diary, "old.exit new.settled ");
    EXPECT_EQ(tap(), "n/n");
}

TEST_F(SceneGraph, TouchesGoInReverseDrawOrder) {
    Node* parent = listen(addNode(5), "p", true, false);
    listen(parent->addChild(Node::create(), -1), "b", false, true);
    listen(parent->addChild(Node::create(), 0), "c", true, false)->setOpacity(0);
    listen(addNode(5), "l", false, false);
    listen(addNode(9), "h", true, true)->setVisible(false);
    listen(addNode(2), "s", true, true);
    listen(addNode(1), "x", true, true);
    // h is hidden and gets nothing, while c is fully transparent and still does. l comes before
    // p's family, being added later at the same order; c is drawn over p, and b under it. b would
    // swallow but does not claim, so the touch goes on to s, which stops it before x. Only
    // claimants hear the end.
    EXPECT_EQ(tap(), "lcpbs/c/p/s");
}

TEST_F(SceneGraph, ATouchHandlerMayRemoveItselfAndOthers) {
    Node* below = listen(addNode(1), "x", true, false);
    Node* node = addNode(2);
    // Forty characters are too long for a string's inline buffer on the common libraries, so the
    // word lies on the heap and reading it after the listener was destroyed would show.
    node->addTouchListener({.began = [&, word = std::string(40, 'a')](const Touch&) {
        scene->removeChild(below);
        node->removeFromParent();
        diary += word;
        return true;
    }});
    listen(addNode(0), "y", true, false);
    EXPECT_EQ(tap(), std::string(40, 'a').append("y/y"));
}

TEST_F(SceneGraph, TransformsFollowAnchorTurnAndCorner) {
    Layer* layer = scene->addChild(Layer::create());
    layer->setPosition(0, 120);
    Node* node = layer->addChild(Node::create());
    node->setContentSize({100, 40});
    node->setAnchorPoint({0.5, 0.5});
    // Measured from the parent's top right corner: the anchor lands at x 750 - 10 = 740 and y 1334
    // - 34 + 120 = 1420, the 120 coming from the layer.
    node->setPositionTP(-10, -34, 1);
    node->setRotation(90);
    const Vec2 rightEnd = node->convertToWorldSpace({100, 20});
    EXPECT_NEAR(rightEnd.x, 740, 0.01);
    EXPECT_NEAR(rightEnd.y, 1370, 0.01);
    // Turned clockwise, the node reaches 20 to each side and 50 up and down from (740, 1420). This
    // point is 15 and 45 away; the next is 25 to the side.
    EXPECT_TRUE(node->containsWorldPoint({755, 1465}));
    EXPECT_FALSE(node->containsWorldPoint({765, 1420}));
    // A scale of zero cannot be inverted, and even the centre must then count as outside.
    node->setScale(0);
    EXPECT_FALSE(node->containsWorldPoint({740, 1420}));
}

TEST_F(SceneGraph, AScrollViewGlidesBouncesAndFollowsTheWheel) {
    ScrollView* view = scene->addChild(ScrollView::create({750, 1000}));
    view->setContentSize({750, 5000});
    // The lowest offset is 1000 - 5000 = -4000.
    view->setContentOffset(view->minContainerOffset());
    float reported = 0;
    view->didScroll = [&] { reported = view->getContentOffset().y; };
    // One frame passes between moves, so the view can measure a speed. Ten steps of 20 drag by
    // 200.
    const auto flick = [&](float step) {
        touches.began({100, 500});
        for (int frame = 1; frame <= 10; ++frame) {
            touches.moved({100, 500 + step * static_cast<float>(frame)});
            run(kFrame);
        }
        touches.ended({100, 500 + step * 10});
    };

    flick(-20);
    // Dragged past the limit, the content is let go there, and springs back to -4000 in the
    // following run.
    EXPECT_LT(reported, -4000);
    run(2);
    EXPECT_EQ(reported, -4000);
    flick(20);
    // At release only the drag counts, -4000 + 200; the glide then carries it further.
    EXPECT_NEAR(reported, -3800, 1);
    run(3);
    EXPECT_GT(reported, -3600);
    touches.wheel({100, 500}, -1000);
    EXPECT_EQ(reported, 0);
    // Drawn above the view, this node also keeps the wheel from it.
    addNode(1)->swallowTouches();
    touches.wheel({100, 500}, 1);
    EXPECT_EQ(reported, 0);

    // Lifts the view over the swallowing node, so that the flick reaches it.
    view->setLocalZOrder(2);
    view->setContentSize({750, 300});
    flick(20);
    run(3);
    // Content shorter than the view rests at its top: 1000 - 300 = 700.
    EXPECT_EQ(reported, 700);
}
}  // namespace

TEST(ScreenFit, TheFixedHeightFillsAWiderFrameAndLeavesBarsOnANarrowerOne) {
    constexpr Size kDesign{750, 1334};
    // In a 900 by 400 frame a fixed height shows 900 * 1334 / 400 = 3001.5 units of width. In 300
    // by 700 that would be less than the design's 750, so the scale becomes 300 / 750 = 0.4 and
    // bars take the rest.
    const struct {
        ResolutionPolicy policy;
        Size frame;
        Size visible;
        // In whole pixels of the frame: 1334 * 0.4 = 533.6 becomes 534, and the bar above it (700
        // - 534) / 2 = 83.
        Rect area;
        // A point of the frame, from its top left, and where it lies in the scene.
        Vec2 framePoint, scenePoint;
    } cases[] = {
        {ResolutionPolicy::FixedHeight, {750, 1334}, kDesign, {0, 0, 750, 1334}, {0, 0}, {0, 1334}},
        {ResolutionPolicy::FixedHeight, {1500, 1334}, {1500, 1334}, {0, 0, 1500, 1334}, {1500, 667}, {1500, 667}},
        {ResolutionPolicy::FixedHeight, {900, 400}, {3001.5f, 1334}, {0, 0, 900, 400}, {450, 100}, {1500.75f, 1000.5f}},
        {ResolutionPolicy::FixedHeight, {300, 700}, kDesign, {0, 83, 300, 534}, {150, 83}, {375, 1334}},
        {ResolutionPolicy::ShowAll, {900, 400}, kDesign, {337, 0, 225, 400}, {337, 400}, {0, 0}},
        {ResolutionPolicy::FixedHeight, {0, 0}, kDesign, {0, 0, 0, 0}, {0, 0}, {0, 1334}},
    };
    for (const auto& c : cases) {
        const ScreenFit fit = ScreenFit::of(kDesign, c.policy, c.frame);
        EXPECT_EQ(fit.visible, c.visible) << c.frame.width << " x " << c.frame.height;
        EXPECT_EQ(fit.area, c.area) << c.frame.width << " x " << c.frame.height;
        const Vec2 seen = fit.toScene(c.framePoint);
        EXPECT_NEAR(seen.x, c.scenePoint.x, 0.01) << c.frame.width << " x " << c.frame.height;
        EXPECT_NEAR(seen.y, c.scenePoint.y, 0.01) << c.frame.width << " x " << c.frame.height;
        // An empty frame has no area to map back to.
        if (c.area.size.width > 0) {
            const Rect back = fit.toFrame({{}, fit.visible});
            for (const auto& [seen, meant] : {std::pair{back.origin.x, c.area.origin.x},
                                              {back.origin.y, c.area.origin.y},
                                              {back.size.width, c.area.size.width},
                                              {back.size.height, c.area.size.height}}) {
                EXPECT_NEAR(seen, meant, 0.01) << c.frame.width << " x " << c.frame.height;
            }
        }
    }
}

TEST_F(SceneGraph, TheScenesTakeTheVisibleSizeAndLayersTheDesigns) {
    director->setDesignResolution({750, 1334}, ResolutionPolicy::FixedHeight);
    Node* overlay = director->getOverlay();
    const RefPtr<Scene> next = Scene::create();
    director->replaceScene(next);
    EXPECT_TRUE(director->setFrameSize({2000, 1334}));
    EXPECT_FALSE(director->setFrameSize({2000, 1334}));
    // The running scene, the waiting one, the overlay and one created after the change all agree.
    for (const Node* root : std::vector<Node*>{scene, next, overlay, Scene::create()}) {
        EXPECT_EQ(root->getContentSize(), Size(2000, 1334));
    }
    EXPECT_EQ(Layer::create()->getContentSize(), Size(750, 1334));
    EXPECT_EQ(director->getViewport(), Rect(0, 0, 2000, 1334));
    EXPECT_EQ(director->getScenes(), (std::vector<Scene*>{scene, next}));

    // A narrower frame shows the design between bars, and has nothing more for the application to move.
    EXPECT_TRUE(director->setFrameSize({375, 1334}));
    // The result tells whether the visible size changed, not the frame: both widths show just the
    // design, though the viewport below still moves.
    EXPECT_FALSE(director->setFrameSize({300, 1334}));
    EXPECT_EQ(next->getContentSize(), Size(750, 1334));
    EXPECT_EQ(director->getViewport(), Rect(0, 400, 300, 534));
    director->setDesignResolution({750, 1334});
    director->setFrameSize({750, 1334});
}
