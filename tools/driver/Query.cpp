/*
 * Finds nodes by text, picture name, class or a test of the caller's. A Query is a description for
 * messages and a filter from one node list to another; `nth` and `in` wrap a copy of that filter
 * in a new one, so queries can be chained and do not depend on the one they came from. Filters get
 * and return nodes in draw order, and `select` turns the result round at the very end. The free
 * functions give the caption and place of a node, on which the matching and sorting rest.
 */
#include "tools/driver/Query.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/scene/Label.h"
#include "platform/scene/NineSlice.h"
#include "platform/scene/ProgressBar.h"
#include "platform/scene/Sprite.h"

using engine::Node;
using Nodes = std::vector<Node*>;

namespace {
Nodes keepIf(Nodes nodes, const std::function<bool(const Node&)>& matches) {
    std::erase_if(nodes, [&](const Node* node) { return !matches(*node); });
    return nodes;
}

// An exact caption wins: with labels "Go" and "Go back", "Go" finds only the first. The search for
// a part of the text is for labels alone, and a picture's name never falls back to it.
Nodes named(const Nodes& nodes, const std::string& name) {
    const Nodes exact = keepIf(nodes, [&](const Node& node) { return captionOf(node) == name; });
    if (!exact.empty() || name.ends_with(".png") || name.ends_with(".ccz")) return exact;
    return keepIf(nodes, [&](const Node& node) {
        const auto* label = dynamic_cast<const engine::Label*>(&node);
        return label && label->getString().find(name) != std::string::npos;
    });
}

// Sorts by rows of about 10 points, then from left to right. Heights of 1000 and 996 both round to
// -100 and share a row; 994 gives -99 and comes after them. The minus sign puts higher rows first.
std::pair<long, float> readingOrder(const Node* node) {
    constexpr float kRowTolerance = 10;
    return {std::lround(-centreOf(*node).y / kRowTolerance), centreOf(*node).x};
}
}  // namespace

std::string captionOf(const Node& node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) return label->getString();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return sprite->getSpriteFrame().name;
    if (const auto* slices = dynamic_cast<const engine::NineSlice*>(&node)) return slices->getSpriteFrame().name;
    if (const auto* bar = dynamic_cast<const engine::ProgressBar*>(&node)) return bar->getSpriteFrame().name;
    return {};
}

engine::Vec2 centreOf(const Node& node) {
    return node.convertToWorldSpace(engine::Rect({}, node.getContentSize()).center());
}

// All four corners are needed: once a node is turned, any of them may be the lowest or the
// furthest left.
engine::Rect boundsOf(const Node& node) {
    const engine::Size size = node.getContentSize();
    engine::Vec2 low = node.convertToWorldSpace({0, 0});
    engine::Vec2 high = low;
    for (const engine::Vec2 corner : {engine::Vec2{size.width, 0}, {0, size.height}, {size.width, size.height}}) {
        const engine::Vec2 point = node.convertToWorldSpace(corner);
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

Query Query::derive(const std::string& suffix, Filter filter) const {
    Query derived = *this;
    derived.description_ += suffix;
    derived.filter_ = std::move(filter);
    return derived;
}

Query::Query(const std::string& name)
    : description_('"' + name + '"'), filter_([name](const Nodes& nodes) { return named(nodes, name); }) {}

// Compares addresses only and never reads through `node`, so the query itself does not keep the
// node alive or need it to be.
Query::Query(const Node* node) : Query("the given node", [node](const Node& other) { return &other == node; }) {}

Query::Query(std::string description, std::function<bool(const Node&)> matches)
    : description_(std::move(description)),
      filter_([matches = std::move(matches)](const Nodes& nodes) { return keepIf(nodes, matches); }) {}

Query Query::nth(int index) const {
    const auto pick = [filter = filter_, index](const Nodes& nodes) {
        Nodes matches = filter(nodes);
        std::ranges::stable_sort(matches, {}, readingOrder);
        // A place outside the matches gives an empty list, which a waiting caller sees as not
        // there yet.
        return index >= 0 && index < std::ssize(matches) ? Nodes{matches[index]} : Nodes{};
    };
    return derive(" #" + std::to_string(index), pick);
}

Query Query::in(const Query& outer) const {
    const auto narrow = [filter = filter_, outer](const Nodes& nodes) {
        const Nodes roots = outer.select(nodes);
        // The list is narrowed before the inner filter runs. An exact label elsewhere therefore
        // does not stop a partial match inside `outer`, and `nth` counts only what is inside.
        return filter(keepIf(nodes, [&](const Node& node) {
            const Node* above = &node;
            while (above && std::ranges::find(roots, above) == roots.end()) above = above->getParent();
            return above != nullptr;
        }));
    };
    return derive(" in " + outer.description_, narrow);
}

Nodes Query::select(const Nodes& nodes) const {
    Nodes matches = filter_(nodes);
    std::ranges::reverse(matches);
    return matches;
}

std::string Query::className(const std::type_info& type) {
    // The demangled name is allocated with malloc, hence `std::free`. If demangling fails the
    // pointer is null and the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}
