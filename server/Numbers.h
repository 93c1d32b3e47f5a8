#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

namespace server {

/// The number that a text from outside spells in plain decimal, as the server writes numbers: digits alone, with no
/// sign, space or leading zero. Any other text, and a number that does not fit, is none, so that no two texts name
/// one number.
template <std::integral Number>
std::optional<Number> wholeNumber(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9' || (text.front() == '0' && text.size() > 1)) {
        return std::nullopt;
    }
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace server
