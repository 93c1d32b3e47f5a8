#include "Classes/model/ZqInt.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/core/Json.h"
#include "platform/core/Random.h"
#include "platform/core/Value.h"

namespace {

constexpr int kMaskRange = 1'000'000'000;
constexpr std::uint32_t kMaskInPlaceOfZero = 0x3C96A5E1;

int saturate(long long value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<long long>(value, Limits::min(), Limits::max()));
}

}  // namespace

ZqInt::ZqInt(ZqInt&& other) noexcept {
    setInt(other);
    other.clear();
}

ZqInt::~ZqInt() {
    // Volatile, or the compiler would drop a store to an object that is about to die.
    volatile std::uint32_t& stored = stored_;
    stored = kConstant ^ mask_;
}

ZqInt& ZqInt::operator=(const ZqInt& other) {
    return *this = other.getInt();
}

ZqInt& ZqInt::operator=(ZqInt&& other) noexcept {
    const int value = other;
    other.clear();
    return *this = value;
}

ZqInt& ZqInt::operator=(int value) {
    setInt(value);
    return *this;
}

ZqInt& ZqInt::operator=(float value) {
    return *this = engine::truncateToInt(value);
}

ZqInt& ZqInt::operator=(const char* text) {
    return *this = text ? saturate(std::strtoll(text, nullptr, 10)) : 0;
}

ZqInt& ZqInt::operator=(const engine::Json* node) {
    if (!node) return *this = 0;
    if (node->isNumber()) return *this = node->asInt();
    if (node->isString()) return *this = node->asString().c_str();
    return *this;
}

ZqInt& ZqInt::operator+=(int amount) {
    return *this = saturate(static_cast<long long>(getInt()) + amount);
}

ZqInt& ZqInt::operator-=(int amount) {
    return *this = saturate(static_cast<long long>(getInt()) - amount);
}

void ZqInt::setInt(int value) {
    init();
    stored_ = static_cast<std::uint32_t>(value) ^ mask_ ^ kConstant;
}

std::string ZqInt::asString() const {
    return std::to_string(getInt());
}

engine::Value ZqInt::asValue() const {
    return getInt();
}

void ZqInt::init() {
    if (mask_ != 0) return;
    mask_ = static_cast<std::uint32_t>(engine::Random::between(-kMaskRange, kMaskRange));
    if (mask_ == 0) mask_ = kMaskInPlaceOfZero;
}

fmt::format_context::iterator fmt::formatter<ZqInt>::format(const ZqInt& value, fmt::format_context& context) const {
    return fmt::formatter<int>::format(value.getInt(), context);
}
