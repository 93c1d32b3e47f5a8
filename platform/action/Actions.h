#pragma once

#include <vector>

#include "platform/action/Action.h"
#include "platform/core/Geometry.h"

namespace engine {
struct SpriteFrame;
}

/// The actions. Durations come first, in seconds:
///
///     node->runAction(act::seq(act::wait(0.1), act::spawn(act::fadeIn(0.2), act::easeOut(act::moveBy(0.2, {0, 40}))),
///                              [this] { done(); }, act::removeSelf()));
///
/// A change starts from what the node shows when its turn comes. Moves, jumps and turns on one node add up.
namespace engine::act {

Action wait(double seconds);
/// Calls the function with the node that runs the action. (A callable without arguments is an action as it is.)
Action call(std::function<void(Node*)> function);
Action removeSelf();
Action show();
Action hide();

Action moveBy(double seconds, Vec2 offset);
Action moveTo(double seconds, Vec2 position);
Action jumpBy(double seconds, Vec2 offset, float height, int jumps);
Action jumpTo(double seconds, Vec2 position, float height, int jumps);

Action scaleTo(double seconds, float scale);
Action scaleTo(double seconds, float scaleX, float scaleY);
Action scaleBy(double seconds, float factor);
Action scaleBy(double seconds, float factorX, float factorY);

/// Clockwise, in degrees.
Action rotateBy(double seconds, float degrees);
/// Turns the two rotation angles apart (see Node::setRotation).
Action rotateBy(double seconds, float degreesX, float degreesY);

Action fadeTo(double seconds, int opacity);
Action fadeIn(double seconds);
Action fadeOut(double seconds);
Action tintTo(double seconds, Color color);
Action tintBy(double seconds, int red, int green, int blue);

/// For a ProgressBar: from its present percentage.
Action progressTo(double seconds, float percentage);
/// For a Sprite: shows each frame for that long.
Action animate(std::vector<SpriteFrame> frames, double secondsPerFrame);

/// One after another; time left over from one step goes to the next.
Action seq(std::vector<Action> steps);
/// All together; ends with the longest.
Action spawn(std::vector<Action> parts);
Action repeat(Action action, int times);
Action forever(Action action);
/// Runs the action on another node (which it keeps), and takes that time here.
Action on(Node* target, Action action);

template <class... Rest>
Action seq(Action first, Action second, Rest... rest) {
    return seq(std::vector<Action>{std::move(first), std::move(second), Action(std::move(rest))...});
}

template <class... Rest>
Action spawn(Action first, Action second, Rest... rest) {
    return spawn(std::vector<Action>{std::move(first), std::move(second), Action(std::move(rest))...});
}

/// Progress to the power of `rate`.
Action easeIn(Action action, float rate = 2);
/// Progress to the power of 1 / `rate`.
Action easeOut(Action action, float rate = 2);
Action easeInOut(Action action, float rate = 2);
Action backIn(Action action);
Action backOut(Action action);
Action bounceOut(Action action);

}  // namespace engine::act
