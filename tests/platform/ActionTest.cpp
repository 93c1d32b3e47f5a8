/*
 * Runs actions on nodes for a set time and compares the result with values worked out by hand.
 * They cover timing, easing and nesting, then what happens when a callback ends its own run, when
 * nodes leave the stage, and when a timer replaces itself. `run` moves the time on, and nothing is
 * expected to change between its calls.
 */
#include "platform/action/Actions.h"
#include "platform/action/Scheduler.h"
#include "tests/support/Stage.h"

using namespace engine;

namespace {
using Actions = Stage;

// Where numbers help: a wait of 0.255 s leaves 0.245 s of a 100-point slide, so 24.5; time lost at
// the change of steps would show. Two jumps are back on the ground halfway, which leaves half of
// the 40-point rise. Easing out at a quarter of the time gives the square root, 0.5. A tint of 200
// on white stops at 255, where a wrapping byte would show 199.
TEST_F(Actions, ReachTheirValuesOnTime) {
    const auto x = [](Node& node) { return node.getPositionX(); };
    const auto y = [](Node& node) { return node.getPositionY(); };
    const auto opacity = [](Node& node) { return static_cast<float>(node.getOpacity()); };
    const Action slide = act::moveBy(1, {100, 0});
    const struct {
        const char* name;
        Action action;
        double after;
        std::function<float(Node&)> read;
        float expected;
    } cases[] = {
        {"leftover time passes on", act::seq(act::wait(0.255), slide), 0.5, x, 24.5},
        {"moves add up", act::spawn(slide, act::moveBy(0.5, {10, 0})), 0.5, x, 60},
        {"a jump peaks halfway", act::jumpBy(1, {}, 16, 1), 0.5, y, 16},
        {"two jumps land halfway", act::jumpBy(1, {0, 40}, 16, 2), 0.5, y, 20},
        {"ease out", act::easeOut(slide), 0.25, x, 50},
        {"ease in", act::easeIn(slide, 3), 0.5, x, 12.5},
        {"ease in and out", act::easeInOut(slide), 0.75, x, 87.5},
        {"back out overshoots", act::backOut(slide), 0.5, x, 108.77},
        {"back out overshoots a spawn too", act::backOut(act::spawn(slide, act::fadeOut(1))), 0.5, x, 108.77},
        {"back in draws back", act::backIn(slide), 0.5, x, -8.77},
        {"a bounce rebounds", act::bounceOut(slide), 0.5, x, 76.5625},
        {"an ease ends exactly", act::bounceOut(slide), 1, x, 100},
        {"a fade starts where the last ended", act::seq(act::fadeTo(0, 100), act::fadeOut(1)), 0.5, opacity, 50},
        {"a tint saturates", act::tintBy(1, 200, 0, 0), 1, [](Node& n) { return float(n.getColor().r); }, 255},
        {"no rounds", act::seq(act::repeat(slide, 0), slide), 0.5, x, 50},
        {"endless inside a sequence", act::seq(act::wait(1), act::forever(slide), act::removeSelf()), 3.5, x, 250},
        {"endless inside a spawn", act::spawn(act::fadeOut(0.2), act::forever(slide)), 2.5, x, 250},
    };
    for (const auto& test : cases) {
        // A fresh node for each row, so no position or colour carries over. The tolerance below
        // covers the rounded values, such as 108.77.
        Node* node = addNode();
        node->runAction(test.action);
        run(test.after);
        EXPECT_NEAR(test.read(*node), test.expected, 0.01) << test.name;
    }
}

TEST_F(Actions, ManyRoundsFitInAFrame) {
    int calls = 0;
    // A round lasts 0.001 s, so 0.15 s holds 150 and all 300 are used up after 0.3 s. The last run
    // shows that it does not start again.
    addNode()->runAction(act::repeat(act::seq(act::wait(0.001f), [&] { ++calls; }), 300));
    run(0.15);
    EXPECT_EQ(calls, 150);
    run(0.15);
    EXPECT_EQ(calls, 300);
    run(1);
    EXPECT_EQ(calls, 300);
}

TEST_F(Actions, AStepOnAnotherNodeTakesItsTime) {
    Node* other = addNode();
    bool done = false;
    // The sequence has to wait for the move on the other node, 0.5 s, before it calls back.
    addNode()->runAction(act::seq(act::on(other, act::moveBy(0.5, {10, 0})), [&] { done = true; }));
    run(0.25);
    EXPECT_FALSE(done);
    run(0.25);
    EXPECT_TRUE(done);
    EXPECT_EQ(other->getPositionX(), 10);
}

// Each ending runs inside the first callback, and neither the next step of the sequence nor the
// other branch of the spawn may follow. The expected text is therefore the first word alone.
TEST_F(Actions, NothingRunsAfterACallbackEndsTheRun) {
    const std::function<void(Node*, ActionHandle&)> endings[] = {
        [](Node* node, ActionHandle&) { node->removeFromParent(); },
        [](Node* node, ActionHandle&) { node->getParent()->removeFromParent(); },
        [](Node* node, ActionHandle&) { node->stopAllActions(); },
        [](Node* node, ActionHandle&) { node->stopActionByTag(7); },
        [](Node*, ActionHandle& handle) { handle.stop(); },
    };
    for (const auto& end : endings) {
        // The node sits under a parent of its own, so that one ending can remove the parent.
        Node* node = addNode()->addChild(Node::create());
        ActionHandle handle;
        std::string heard;
        // Forty letters are more than common string types keep inside the object, so reading the
        // word after its callable was destroyed would likely be noticed.
        const auto first = [&, word = std::string(40, 'a')] {
            end(node, handle);
            heard += word;  // The callable must have outlived its own action.
        };
        handle = node->runAction(act::spawn(act::seq(first, [&] { heard += "b"; }), [&] { heard += "c"; }), 7);
        run(0.1);
        EXPECT_EQ(heard, std::string(40, 'a'));
        // Here the run is already over, and stopping it again must do no harm.
        handle.stop();
    }
}

// Time counts only on stage. The first second passes unseen, then 0.5 s moves the child by 30; the
// second after the removal adds nothing, and the last one completes the 60. Stopping the parent's
// actions leaves the child's alone.
TEST_F(Actions, WaitOffStageAndSurviveARemovalWithoutCleanup) {
    const RefPtr<Node> node = Node::create();
    Node* child = node->addChild(Node::create());
    child->runAction(act::moveBy(1, {60, 0}));
    run(1);
    scene->addChild(node.get());
    node->stopAllActions();
    run(0.5);
    node->removeFromParent(false);
    run(1);
    EXPECT_NEAR(child->getPositionX(), 30, 0.01);
    scene->addChild(node.get());
    run(1);
    EXPECT_NEAR(child->getPositionX(), 60, 0.01);
}

TEST_F(Actions, AKeyedTimerOutlivesTheSceneAndCanReplaceItself) {
    std::string heard;
    const auto first = [&] {
        heard += 'a';
        if (heard.size() == 2) {
            // Replaces the timer under the same key from inside its own callback. The repeat count
            // is on top of the first call, so 2 gives three times "b", after the two of "a".
            Scheduler::schedule(
                this, "key", [&] { heard += 'b'; }, 0.1, 2, 0.1);
        }
    };
    Scheduler::schedule(this, "key", first, 0.1, 5, 0.01);
    director->replaceScene(Scene::create());
    run(2);
    EXPECT_EQ(heard, "aabbb");
}
}  // namespace
