#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;
using ValueMapIntKey = std::map<int, Value>;

/// A loosely typed value: what requests, socket messages and property lists are made of.
class Value final {
public:
    enum class Type { None, Byte, Integer, Float, Double, Boolean, String, Vector, Map, IntKeyMap };

    Value();
    Value(std::uint8_t value);
    Value(int value);
    Value(float value);
    Value(double value);
    Value(bool value);
    Value(const char* value);
    Value(std::string value);
    Value(ValueVector value);
    Value(ValueMap value);
    Value(ValueMapIntKey value);
    Value(const void*) = delete;  // A pointer would otherwise pass for a bool.
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const;
    bool isNull() const { return getType() == Type::None; }

    // Numbers, booleans and texts convert into each other; anything else gives zero or empty.
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // Empty when the value is of another type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    /// The member of a map, or the None value.
    const Value& operator[](const std::string& key) const;

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, std::uint8_t, int, float, double, bool, std::string, ValueVector, ValueMap,
                 ValueMapIntKey>
        data_;
};

/// The int nearest to zero from `number`, held within the range of int; 0 for NaN.
int truncateToInt(double number);

}  // namespace engine
