#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/scene/Node.h"

/// Names something on the screen.
///
/// A string that ends in ".png" or ".ccz" is a picture. Any other is a label: those with exactly that text, or if
/// there are none, those that contain it. Of several matches, the one drawn last (in front) is meant.
class Query final {
public:
    Query(const char* name) : Query(std::string(name)) {}
    Query(const std::string& name);
    Query(const engine::Node* node);
    Query(std::string description, std::function<bool(const engine::Node&)> matches);

    /// Any node of that class.
    template <class T>
    static Query of() {
        return {className(typeid(T)),
                [](const engine::Node& node) { return dynamic_cast<const T*>(&node) != nullptr; }};
    }

    /// Only the match at that place in reading order, from 0.
    Query nth(int index) const;
    /// Only matches at or below a node that `outer` names.
    Query in(const Query& outer) const;

    /// The matches among nodes given in draw order, front first.
    std::vector<engine::Node*> select(const std::vector<engine::Node*>& nodes) const;
    const std::string& description() const { return description_; }

    static std::string className(const std::type_info& type);

private:
    using Filter = std::function<std::vector<engine::Node*>(const std::vector<engine::Node*>&)>;

    /// Another query, made from this one.
    Query derive(const std::string& suffix, Filter filter) const;

    std::string description_;
    Filter filter_;
};

/// The text of a label, the name of a picture, or empty.
std::string captionOf(const engine::Node& node);

/// The middle of the node in the scene.
engine::Vec2 centreOf(const engine::Node& node);

/// The smallest upright rectangle of the scene that holds the node, turned and scaled as it shows.
engine::Rect boundsOf(const engine::Node& node);
