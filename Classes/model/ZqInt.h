#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <string>

namespace engine {
class Json;
class Value;
}  // namespace engine

/// An int whose plain value never sits in memory, so that a memory scanner cannot find it. It converts to int, which
/// gives it all other arithmetic and the comparisons with plain numbers. Main thread only.
class ZqInt final {
public:
    ZqInt() { setInt(0); }
    explicit ZqInt(int value) { setInt(value); }
    /// Reads leading blanks, a sign and digits; anything else ends the number.
    explicit ZqInt(const std::string& text) { *this = text.c_str(); }
    explicit ZqInt(const engine::Json* node) : ZqInt() { *this = node; }
    /// A copy has the same value under a mask of its own.
    ZqInt(const ZqInt& other) { setInt(other); }
    /// A move leaves 0 behind.
    ZqInt(ZqInt&& other) noexcept;
    ~ZqInt();

    ZqInt& operator=(const ZqInt& other);
    ZqInt& operator=(ZqInt&& other) noexcept;
    ZqInt& operator=(int value);
    /// Truncates toward zero.
    ZqInt& operator=(float value);
    ZqInt& operator=(const char* text);
    /// Takes a JSON number or a numeric text. No node gives 0; a node of any other kind changes nothing.
    ZqInt& operator=(const engine::Json* node);
    ZqInt& operator+=(int amount);
    ZqInt& operator-=(int amount);

    operator int() const { return getInt(); }  // NOLINT(google-explicit-constructor)
    bool operator==(const ZqInt& other) const { return getInt() == other.getInt(); }
    bool operator<(const ZqInt& other) const { return getInt() < other.getInt(); }
    bool operator>(const ZqInt& other) const { return getInt() > other.getInt(); }

    int getInt() const { return mask_ == 0 ? 0 : static_cast<int>(stored_ ^ kConstant ^ mask_); }
    void setInt(int value);
    void clear() { setInt(0); }
    std::string asString() const;
    engine::Value asValue() const;

private:
    static constexpr std::uint32_t kConstant = 0x6B2F91D5;

    /// Draws the mask, once in the instance's life.
    void init();

    std::uint32_t stored_ = 0;
    std::uint32_t mask_ = 0;
};

template <>
struct fmt::formatter<ZqInt> : fmt::formatter<int> {
    fmt::format_context::iterator format(const ZqInt& value, fmt::format_context& context) const;
};
