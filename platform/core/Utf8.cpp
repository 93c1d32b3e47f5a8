#include "platform/core/Utf8.h"

#include <bit>

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

/// Reads one character off the front.
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    const int more = std::countl_one(lead) - 1;
    if (more < 1 || more > 3 || text.size() < static_cast<std::size_t>(more)) return kReplacement;
    char32_t character = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if ((text[i] & 0xC0) != 0x80) return kReplacement;
        character = character << 6 | (text[i] & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < kSmallest[more] || character > 0x10FFFF || surrogate) return kReplacement;
    text.remove_prefix(more);
    return character;
}
}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += takeCharacter(text);
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t character : characters) {
        const int more = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
        text += static_cast<char>(kLead[more] | character >> (6 * more));
        for (int i = more - 1; i >= 0; --i) text += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
    }
    return text;
}

}  // namespace engine
