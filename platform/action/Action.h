#pragma once

#include <concepts>
#include <functional>
#include <memory>

namespace engine {

class Node;
class Recipe;
class RunningAction;

/// What a node is to do over time. It is an immutable description: copy it, and run it on any number of nodes.
/// Make one with the functions of Actions.h; any callable converts to the instant action that calls it.
class Action final {
public:
    /// Does nothing, at once.
    Action();
    explicit Action(std::shared_ptr<const Recipe> recipe);
    Action(std::function<void()> function);
    template <std::invocable Function>
    Action(Function function) : Action(std::function<void()>(std::move(function))) {}

    /// In seconds; infinite for an endless repeat.
    double duration() const;
    const Recipe& recipe() const { return *recipe_; }

private:
    std::shared_ptr<const Recipe> recipe_;
};

/// One run of an action on a node. It may outlive both; stopping a finished run does nothing.
class ActionHandle final {
public:
    ActionHandle() = default;
    explicit ActionHandle(std::weak_ptr<RunningAction> run) : run_(std::move(run)) {}

    void stop() const;

private:
    std::weak_ptr<RunningAction> run_;
};

}  // namespace engine
