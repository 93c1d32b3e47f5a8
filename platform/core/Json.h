#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A node of a parsed JSON text. Members keep their order; iterate over a node for its elements or members.
class Json final {
public:
    enum class Type { Null, False, True, Number, String, Array, Object };

    /// Null when the text is not JSON, or is nested absurdly deep.
    static std::unique_ptr<Json> parse(std::string_view text);

    Type type() const { return type_; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    /// The key under which this node stands in its object.
    const std::string& name() const { return name_; }

    /// A number truncated and held within the range of int; 1 for true; 0 for any other kind.
    int asInt() const;
    /// Empty unless the node is a text.
    const std::string& asString() const { return text_; }

    /// The first member of that name; null when absent (a JSON null is a node).
    const Json* get(std::string_view key) const;
    // The fallback stands for an absent member, and for `getString` also for one that is not a text.
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    std::size_t size() const { return children_.size(); }
    /// The element at that place, or null.
    const Json* at(std::size_t index) const { return index < size() ? &children_[index] : nullptr; }
    const Json* begin() const { return children_.data(); }
    const Json* end() const { return children_.data() + children_.size(); }

private:
    friend class JsonBuilder;

    Type type_ = Type::Null;
    std::int64_t integer_ = 0;
    std::string name_;
    std::string text_;
    std::vector<Json> children_;
};

}  // namespace engine
