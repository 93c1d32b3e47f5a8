// The actions that change one thing about a node.

#include <algorithm>
#include <cmath>

#include "platform/action/Actions.h"
#include "platform/action/Recipe.h"
#include "platform/scene/ProgressBar.h"
#include "platform/scene/Sprite.h"

namespace engine::act {

namespace {
/// Shows a progress: 0 at the start, 1 at the end.
using Apply = std::function<void(float)>;
/// Looks at the node when the action's turn comes.
using Begin = std::function<Apply(Node&)>;

// The recipe keeps no state of a run: each start asks `begin_` for a new Apply, and the Run owns
// that one. So one recipe can be started again, and looks at the node afresh each time.
class Tween final : public Recipe {
public:
    // A negative or NaN length fails the comparison and becomes 0, which the playback handles
    // apart.
    Tween(double seconds, Begin begin) : Recipe(seconds > 0 ? seconds : 0), begin_(std::move(begin)) {}

    std::unique_ptr<Playback> start(Node& target, const bool&) const override {
        return std::make_unique<Run>(begin_(target), duration());
    }

private:
    class Run final : public Playback {
    public:
        Run(Apply apply, double seconds) : apply_(std::move(apply)), seconds_(seconds) {}
        void seek(double time) override {
            // A length of 0 would divide by zero, so such an action has its effect in `finish`
            // alone. Otherwise 0.5 s into 2 s gives a progress of 0.25.
            if (seconds_ > 0) apply_(static_cast<float>(time / seconds_));
        }
        // Applies exactly 1, wherever the last `seek` fell, so the end value is reached in full.
        void finish() override { apply_(1); }

    private:
        Apply apply_;
        double seconds_;
    };

    Begin begin_;
};

Action change(double seconds, Begin begin) {
    return Action(std::make_shared<Tween>(seconds, std::move(begin)));
}

/// Takes a pair of numbers along a path from where they were, on top of whatever else changes them meanwhile.
template <class Read, class Write, class Path>
Apply relative(Read read, Write write, Path path) {
    // `written` is what this action last set, so any difference now was made by something else and
    // moves the origin. From 10 along a path of 20, half way writes 20; if another action then
    // makes it 23, the origin becomes 13 and the end 33. The lambda is mutable because both values
    // carry over between calls.
    return [=, origin = read(), written = read()](float progress) mutable {
        origin += read() - written;
        written = origin + path(progress);
        write(written);
    };
}

Apply jump(Node& node, Vec2 offset, float height, int jumps) {
    return relative([&node] { return node.getPosition(); }, [&node](Vec2 position) { node.setPosition(position); },
                    [=](float progress) {
                        // The fraction of the current jump. With 2 jumps, progress 0.75 gives 1.5,
                        // so 0.5: the middle of the second jump, where 4 * 0.5 * 0.5 is the full
                        // height. At progress 1 it is 0, so the node lands on the offset. With 0
                        // jumps it stays 0 and the path is straight.
                        const float arc = std::fmod(progress * static_cast<float>(jumps), 1.0f);
                        return offset * progress + Vec2{0, height * 4 * arc * (1 - arc)};
                    });
}

Apply turn(Node& node, Vec2 degrees) {
    return relative([&node] { return node.getRotationAngles(); },
                    [&node](Vec2 angles) { node.setRotation(angles.x, angles.y); },
                    [=](float progress) { return degrees * progress; });
}

// Goes between fixed ends, unlike `relative`: each step overwrites whatever else changed the scale
// meanwhile.
Apply scale(Node& node, float toX, float toY) {
    return [=, &node, x = node.getScaleX(), y = node.getScaleY()](float progress) {
        node.setScale(std::lerp(x, toX, progress), std::lerp(y, toY, progress));
    };
}

// The ends are ints because a target may lie outside a channel's range, and only the mixed value
// is clamped. From 200 to 300, half way gives 250 and the end 255, so the limit is reached early
// and held.
std::uint8_t mixChannel(int from, int to, float progress) {
    const float mixed = std::lerp(static_cast<float>(from), static_cast<float>(to), progress);
    return static_cast<std::uint8_t>(std::clamp(std::lround(mixed), 0L, 255L));
}

Apply tint(Node& node, int red, int green, int blue) {
    return [=, &node, from = node.getColor()](float progress) {
        node.setColor({mixChannel(from.r, red, progress), mixChannel(from.g, green, progress),
                       mixChannel(from.b, blue, progress)});
    };
}
}  // namespace

Action wait(double seconds) {
    // Changes nothing; only the length counts, as a gap between other actions.
    return change(seconds, [](Node&) { return [](float) {}; });
}

// The length is 0, so the function runs from the playback's `finish`, and not from `seek`.
Action call(std::function<void(Node*)> function) {
    // The recipe outlives its playback, and every round calls the same callable, with whatever state it keeps.
    return change(
        0, [function = std::move(function)](Node& node) { return [&function, &node](float) { function(&node); }; });
}

Action removeSelf() {
    return call([](Node* node) { node->removeFromParent(); });
}

Action show() {
    return call([](Node* node) { node->setVisible(true); });
}

Action hide() {
    return call([](Node* node) { node->setVisible(false); });
}

Action moveBy(double seconds, Vec2 offset) {
    // No jumps and no height leave only the straight part of the path.
    return jumpBy(seconds, offset, 0, 0);
}

Action moveTo(double seconds, Vec2 position) {
    return jumpTo(seconds, position, 0, 0);
}

Action jumpBy(double seconds, Vec2 offset, float height, int jumps) {
    return change(seconds, [=](Node& node) { return jump(node, offset, height, jumps); });
}

Action jumpTo(double seconds, Vec2 position, float height, int jumps) {
    // The offset is worked out when the action's turn comes, from where the node is then. From
    // there on it is a move by that offset, so a shift by another action adds to it.
    return change(seconds, [=](Node& node) { return jump(node, position - node.getPosition(), height, jumps); });
}

Action scaleTo(double seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

Action scaleTo(double seconds, float scaleX, float scaleY) {
    return change(seconds, [=](Node& node) { return scale(node, scaleX, scaleY); });
}

Action scaleBy(double seconds, float factor) {
    return scaleBy(seconds, factor, factor);
}

Action scaleBy(double seconds, float factorX, float factorY) {
    // The target is fixed at the start from the scale found there: 2 by a factor of 1.5 ends at 3,
    // and running the action again ends at 4.5.
    return change(seconds,
                  [=](Node& node) { return scale(node, node.getScaleX() * factorX, node.getScaleY() * factorY); });
}

Action rotateBy(double seconds, float degrees) {
    return rotateBy(seconds, degrees, degrees);
}

Action rotateBy(double seconds, float degreesX, float degreesY) {
    return change(seconds, [=](Node& node) { return turn(node, {degreesX, degreesY}); });
}

Action fadeTo(double seconds, int opacity) {
    return change(seconds, [=](Node& node) {
        return [=, &node, from = node.getOpacity()](float progress) {
            node.setOpacity(mixChannel(from, opacity, progress));
        };
    });
}

Action fadeIn(double seconds) {
    // Starts from the opacity that the node has, not from 0, so a node that should appear from
    // nothing must be at 0 before.
    return fadeTo(seconds, 255);
}

Action fadeOut(double seconds) {
    return fadeTo(seconds, 0);
}

Action tintTo(double seconds, Color color) {
    return change(seconds, [=](Node& node) { return tint(node, color.r, color.g, color.b); });
}

Action tintBy(double seconds, int red, int green, int blue) {
    return change(seconds, [=](Node& node) {
        // The colour is read at the start, so repeated runs add up. The sums may leave 0 to 255;
        // `mixChannel` clamps them.
        const Color from = node.getColor();
        return tint(node, from.r + red, from.g + green, from.b + blue);
    });
}

Action progressTo(double seconds, float percentage) {
    return change(seconds, [=](Node& node) {
        // A node that is not a ProgressBar throws std::bad_cast here, when the action starts, not
        // when it is made.
        auto& bar = dynamic_cast<ProgressBar&>(node);
        return [=, &bar, from = bar.getPercentage()](float progress) {
            bar.setPercentage(std::lerp(from, percentage, progress));
        };
    });
}

Action animate(std::vector<SpriteFrame> frames, double secondsPerFrame) {
    std::vector<Action> steps;
    for (SpriteFrame& frame : frames) {
        steps.push_back(
            call([frame = std::move(frame)](Node* node) { dynamic_cast<Sprite&>(*node).setSpriteFrame(frame); }));
        // The wait follows its frame, so the last frame gets its full time too: 3 frames of 0.1 s
        // take 0.3 s.
        steps.push_back(wait(secondsPerFrame));
    }
    return seq(std::move(steps));
}

}  // namespace engine::act
