/*
 * Walks the node tree afresh for each new touch or wheel turn and offers the event to the
 * listeners front to back. Those that claim a touch are kept in claimants_, and they alone hear
 * its moves and its end or cancellation. Targets are held weakly, because a handler may remove
 * nodes while a list is in use.
 */
#include "platform/scene/TouchDispatcher.h"

#include <algorithm>

#include "platform/scene/Director.h"

namespace engine {

void TouchDispatcher::collect(Node& node, std::vector<Target>& targets) {
    if (!node.visible_) return;
    auto child = node.children_.rbegin();
    // Relies on children_ being sorted by z: walked backwards, children at 0 or above come before
    // the node's own listeners, and negative ones after them.
    for (; child != node.children_.rend() && (*child)->z_ >= 0; ++child) collect(**child, targets);
    for (const auto& entry : node.listeners_) targets.push_back({&node, entry.listener});
    for (; child != node.children_.rend(); ++child) collect(**child, targets);
}

std::vector<TouchDispatcher::Target> TouchDispatcher::listeners() {
    Director* director = Director::getInstance();
    std::vector<Target> targets;
    collect(*director->getOverlay(), targets);
    // The overlay is in front of the scene, and during a scene change it alone is asked.
    if (director->getRunningScene() && !director->isChangingScene()) collect(*director->getRunningScene(), targets);
    return targets;
}

std::vector<Node*> TouchDispatcher::reachableNodes() {
    std::vector<Node*> nodes;
    for (const Target& target : listeners()) {
        nodes.push_back(target.node);
        const auto listener = target.listener.lock();
        if (listener->swallow && !listener->began) break;
    }
    return nodes;
}

void TouchDispatcher::began(Vec2 location) {
    // A touch still under way is cancelled first, so that its claimants do not mix with the new
    // ones.
    cancel();
    touch_ = {location, location, location};
    for (const Target& target : listeners()) {
        // An earlier handler may have removed this one; the locals keep it through its own call.
        const RefPtr<Node> node = target.node.get();
        const auto listener = target.listener.lock();
        if (!node || !listener || !node->isRunning()) continue;
        if (listener->began && !listener->began(touch_)) continue;
        claimants_.push_back(target);
        if (listener->swallow) return;
    }
}

void TouchDispatcher::moved(Vec2 location) {
    if (location == touch_.location) return;
    moveTo(location);
    // Walks a copy, since a handler may start or cancel a touch and so change claimants_.
    tell(std::vector(claimants_), &TouchListener::moved);
}

void TouchDispatcher::ended(Vec2 location) {
    // The last stretch is reported as a move; claimants_ is then emptied before the handlers run,
    // so that a nested cancel finds nobody to tell again.
    moved(location);
    tell(std::exchange(claimants_, {}), &TouchListener::ended);
}

void TouchDispatcher::cancel() {
    tell(std::exchange(claimants_, {}), &TouchListener::cancelled);
}

void TouchDispatcher::wheel(Vec2 location, float notches) {
    for (const Target& target : listeners()) {
        const RefPtr<Node> node = target.node.get();
        const auto listener = target.listener.lock();
        if (!node || !listener) continue;
        // Without a wheel handler, a listener that swallows every touch stops the wheel too.
        if (listener->wheel ? listener->wheel(location, notches) : listener->swallow && !listener->began) return;
    }
}

void TouchDispatcher::tell(const std::vector<Target>& targets, Handler handler) const {
    for (const Target& target : targets) {
        const RefPtr<Node> node = target.node.get();
        const auto listener = target.listener.lock();
        if (node && node->isRunning() && listener && (*listener).*handler) ((*listener).*handler)(touch_);
    }
}

void TouchDispatcher::moveTo(Vec2 location) {
    touch_.previousLocation = std::exchange(touch_.location, location);
}

}  // namespace engine
