/*
 * Turns JSON text into a tree of Json nodes and reads values back out of it. Json::parse hands a
 * JsonBuilder to the library's event parser; the builder attaches each value to the innermost open
 * container, and an event that returns false ends the parse with a null result. The lookups only
 * read the finished tree.
 */
#include "platform/core/Json.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Value.h"

namespace engine {

/// Builds the tree from the parser's events, so that members keep their order and repeated keys stay.
class JsonBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit JsonBuilder(Json& root) : root_(root) {}

    bool null() override { return add(Json::Type::Null); }
    bool boolean(bool value) override { return add(value ? Json::Type::True : Json::Type::False, value); }
    bool number_integer(std::int64_t value) override { return add(Json::Type::Number, value); }
    bool number_unsigned(std::uint64_t value) override {
        constexpr std::uint64_t kLargest = std::numeric_limits<std::int64_t>::max();
        // Caps before the cast, so that 18446744073709551615 becomes 9223372036854775807 and not
        // -1.
        return number_integer(static_cast<std::int64_t>(std::min(value, kLargest)));
    }
    bool number_float(double value, const std::string&) override {
        return add(Json::Type::Number, truncateToInt(value));
    }
    bool string(std::string& value) override {
        // Must come first: it points last_ at the new node, which then receives the text.
        add(Json::Type::String);
        last_->text_ = std::move(value);
        return true;
    }
    bool binary(binary_t&) override { return false; }
    bool key(std::string& name) override {
        // The key arrives before its value and waits here until add() moves it into the node.
        key_ = std::move(name);
        return true;
    }
    bool start_object(std::size_t) override { return open(Json::Type::Object); }
    bool start_array(std::size_t) override { return open(Json::Type::Array); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

private:
    // A tree is destroyed by recursion.
    static constexpr std::size_t kDeepest = 100;

    bool add(Json::Type type, std::int64_t integer = 0) {
        // A child goes only into the innermost open container. If its vector reallocates, the
        // nodes that move are closed siblings, so the pointers in open_ stay valid.
        last_ = open_.empty() ? &root_ : &open_.back()->children_.emplace_back();
        last_->type_ = type;
        last_->integer_ = integer;
        // Emptying key_ leaves the elements of an array without a name, even when the array itself
        // has one.
        last_->name_ = std::exchange(key_, {});
        return true;
    }
    bool open(Json::Type type) {
        add(type);
        open_.push_back(last_);
        // The 100th nested container is accepted; the 101st ends the parse.
        return open_.size() <= kDeepest;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    Json* last_ = nullptr;
    std::vector<Json*> open_;
    std::string key_;
};

std::unique_ptr<Json> Json::parse(std::string_view text) {
    auto root = std::make_unique<Json>();
    JsonBuilder builder(*root);
    // A failed parse may leave a half-built tree, which root destroys on return.
    return nlohmann::json::sax_parse(text, &builder) ? std::move(root) : nullptr;
}

int Json::asInt() const {
    // 3000000000 gives 2147483647. Texts, containers and null hold 0 in integer_ from add().
    return static_cast<int>(
        std::clamp<std::int64_t>(integer_, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const Json* Json::get(std::string_view key) const {
    if (!isObject()) return nullptr;
    // A linear search in the order of the text, so {"a": 1, "a": 2} yields 1. The pointer is valid
    // as long as the tree.
    const auto found = std::ranges::find(children_, key, &Json::name_);
    return found == children_.end() ? nullptr : &*found;
}

int Json::getInt(std::string_view key, int fallback) const {
    const Json* member = get(key);
    // A member of another kind does not bring in the fallback: for {"a": "7"} and a fallback of 5
    // the result is 0.
    return member ? member->asInt() : fallback;
}

std::string Json::getString(std::string_view key, std::string_view fallback) const {
    const Json* member = get(key);
    return member && member->isString() ? member->text_ : std::string(fallback);
}

}  // namespace engine
