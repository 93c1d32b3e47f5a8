#include "platform/core/Value.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

int truncateToInt(double number) {
    if (std::isnan(number)) return 0;
    return static_cast<int>(
        std::clamp<double>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Value::Value() = default;
Value::Value(std::uint8_t value) : data_(value) {}
Value::Value(int value) : data_(value) {}
Value::Value(float value) : data_(value) {}
Value::Value(double value) : data_(value) {}
Value::Value(bool value) : data_(value) {}
Value::Value(const char* value) : data_(std::string(value)) {}
Value::Value(std::string value) : data_(std::move(value)) {}
Value::Value(ValueVector value) : data_(std::move(value)) {}
Value::Value(ValueMap value) : data_(std::move(value)) {}
Value::Value(ValueMapIntKey value) : data_(std::move(value)) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

Value::Type Value::getType() const {
    return static_cast<Type>(data_.index());
}

int Value::asInt() const {
    return truncateToInt(asDouble());
}

float Value::asFloat() const {
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(asDouble(), -kLargest, kLargest));
}

double Value::asDouble() const {
    if (const auto* text = std::get_if<std::string>(&data_)) return std::strtod(text->c_str(), nullptr);
    return std::visit(
        []<class T>(const T& value) {
            if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(value);
            return 0.0;
        },
        data_);
}

bool Value::asBool() const {
    return asDouble() != 0 || asString() == "true";
}

std::string Value::asString() const {
    return std::visit(
        []<class T>(const T& value) -> std::string {
            if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) return fmt::format("{}", value);
            return {};
        },
        data_);
}

const ValueVector& Value::asValueVector() const {
    static const ValueVector kEmpty;
    const auto* vector = std::get_if<ValueVector>(&data_);
    return vector ? *vector : kEmpty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap kEmpty;
    const auto* map = std::get_if<ValueMap>(&data_);
    return map ? *map : kEmpty;
}

const Value& Value::operator[](const std::string& key) const {
    static const Value kNone;
    const auto found = asValueMap().find(key);
    return found == asValueMap().end() ? kNone : found->second;
}

bool Value::operator==(const Value& other) const {
    return data_ == other.data_;
}

}  // namespace engine
