// The actions that are made of other actions.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/action/Actions.h"
#include "platform/action/Recipe.h"
#include "platform/scene/Node.h"

namespace engine::act {

namespace {
constexpr double kEndless = std::numeric_limits<double>::infinity();

using Start = std::function<std::unique_ptr<Playback>(Node&, const bool&)>;

/// A recipe whose playback is made by a function. What the function captures outlives every playback.
Action compose(double duration, Start start) {
    struct Composite final : Recipe {
        Composite(double seconds, Start function) : Recipe(seconds), begin(std::move(function)) {}
        std::unique_ptr<Playback> start(Node& target, const bool& stopped) const override {
            return begin(target, stopped);
        }
        Start begin;
    };
    return Action(std::make_shared<Composite>(duration, std::move(start)));
}

/// Plays `count` steps in turn, going round the list as often as that takes.
class SequenceRun final : public Playback {
public:
    SequenceRun(const std::vector<Action>& steps, std::size_t count, Node& target, const bool& stopped)
        : steps_(steps), count_(count), target_(target), stopped_(stopped) {}

    void seek(double time) override {
        while (index_ < count_ && !stopped_) {
            const Action& step = steps_[index_ % steps_.size()];
            if (!current_) current_ = step.recipe().start(target_, stopped_);
            if (!hasReached(time - stepStart_, step.duration())) return current_->seek(time - stepStart_);
            std::exchange(current_, nullptr)->finish();
            stepStart_ += step.duration();
            ++index_;
        }
    }
    void finish() override { seek(kEndless); }

private:
    const std::vector<Action>& steps_;
    std::size_t count_;
    Node& target_;
    const bool& stopped_;
    std::unique_ptr<Playback> current_;
    std::size_t index_ = 0;
    double stepStart_ = 0;
};

class SpawnRun final : public Playback {
public:
    SpawnRun(const std::vector<Action>& parts, Node& target, const bool& stopped) : parts_(parts), stopped_(stopped) {
        for (const Action& part : parts) runs_.push_back(part.recipe().start(target, stopped));
    }

    void seek(double time) override {
        for (std::size_t i = 0; i < runs_.size() && !stopped_; ++i) {
            if (!runs_[i]) continue;
            if (time < kEndless && !endsEarly(i, time)) {
                runs_[i]->seek(time);
            } else {
                std::exchange(runs_[i], nullptr)->finish();
            }
        }
    }
    void finish() override { seek(kEndless); }

private:
    // The longest parts end only with the whole, so that an ease can carry them past their goal and back.
    bool endsEarly(std::size_t index, double time) const {
        const double length = parts_[index].duration();
        return hasReached(time, length) &&
               std::ranges::any_of(parts_, [&](const Action& other) { return !hasReached(length, other.duration()); });
    }

    const std::vector<Action>& parts_;
    const bool& stopped_;
    std::vector<std::unique_ptr<Playback>> runs_;
};

using Curve = std::function<double(double)>;

class EaseRun final : public Playback {
public:
    EaseRun(std::unique_ptr<Playback> inner, double seconds, const Curve& curve)
        : inner_(std::move(inner)), seconds_(seconds), curve_(curve) {}

    void seek(double time) override { inner_->seek(curve_(std::clamp(time / seconds_, 0.0, 1.0)) * seconds_); }
    void finish() override { inner_->finish(); }

private:
    std::unique_ptr<Playback> inner_;
    double seconds_;
    const Curve& curve_;
};

Action cycle(std::vector<Action> steps, std::size_t count, double duration) {
    return compose(duration, [steps = std::move(steps), count](Node& target, const bool& stopped) {
        return std::make_unique<SequenceRun>(steps, count, target, stopped);
    });
}

Action ease(Action action, Curve curve) {
    const double seconds = action.duration();
    if (seconds <= 0 || seconds == kEndless) return action;
    return compose(seconds, [=, action = std::move(action), curve = std::move(curve)](Node& node, const bool& stopped) {
        return std::make_unique<EaseRun>(action.recipe().start(node, stopped), seconds, curve);
    });
}

Curve mirrored(Curve curve) {
    return [curve = std::move(curve)](double t) { return 1 - curve(1 - t); };
}

Curve inAndOut(Curve in) {
    return [in = std::move(in)](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}

Curve power(double exponent) {
    return [exponent](double t) { return std::pow(t, exponent); };
}

/// Draws back by a tenth before it sets off.
double windUp(double t) {
    constexpr double kPull = 1.70158;
    return t * t * ((kPull + 1) * t - kPull);
}

/// A fall and three rebounds, each a quarter as high as the one before.
double bounce(double t) {
    double x = t * 2.75;
    if (x < 1) return x * x;
    x -= 1;
    double halfWidth = 0.5;
    for (int rebound = 0; rebound < 2 && x > 2 * halfWidth; ++rebound, halfWidth /= 2) x -= 2 * halfWidth;
    return 1 - halfWidth * halfWidth + (x - halfWidth) * (x - halfWidth);
}
}  // namespace

Action seq(std::vector<Action> steps) {
    double duration = 0;
    for (const Action& step : steps) duration += step.duration();
    const std::size_t count = steps.size();
    return cycle(std::move(steps), count, duration);
}

Action spawn(std::vector<Action> parts) {
    double duration = 0;
    for (const Action& part : parts) duration = std::max(duration, part.duration());
    return compose(duration, [parts = std::move(parts)](Node& target, const bool& stopped) {
        return std::make_unique<SpawnRun>(parts, target, stopped);
    });
}

Action repeat(Action action, int times) {
    if (times <= 0) return {};
    const double duration = action.duration() * times;
    return cycle({std::move(action)}, static_cast<std::size_t>(times), duration);
}

Action forever(Action action) {
    // A round that takes no time would never let the frame end.
    constexpr double kOneFrame = 1.0 / 60;
    if (action.duration() < 1e-4) action = seq(action, wait(kOneFrame));
    return cycle({std::move(action)}, std::numeric_limits<std::size_t>::max(), kEndless);
}

Action on(Node* target, Action action) {
    const double duration = action.duration();
    if (!target) return wait(duration);
    return compose(duration, [target = RefPtr<Node>(target), action = std::move(action)](Node&, const bool& stopped) {
        return action.recipe().start(*target, stopped);
    });
}

Action easeIn(Action action, float rate) {
    return ease(std::move(action), power(rate));
}

Action easeOut(Action action, float rate) {
    return ease(std::move(action), power(1 / rate));
}

Action easeInOut(Action action, float rate) {
    return ease(std::move(action), inAndOut(power(rate)));
}

Action backIn(Action action) {
    return ease(std::move(action), windUp);
}

Action backOut(Action action) {
    return ease(std::move(action), mirrored(windUp));
}

Action bounceOut(Action action) {
    return ease(std::move(action), bounce);
}

}  // namespace engine::act
