#include "Classes/ui/icon/NameBreak.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Utf8.h"
#include "platform/scene/Label.h"

namespace {

enum class Script { Hiragana, Katakana, Kanji, Other };

Script scriptOf(char32_t c) {
    if (c >= U'\u3041' && c <= U'\u309F') return Script::Hiragana;
    if ((c >= U'\u30A0' && c <= U'\u30FF') || (c >= U'\uFF66' && c <= U'\uFF9F')) return Script::Katakana;
    if ((c >= U'\u4E00' && c <= U'\u9FFF') || c == U'\u3005') return Script::Kanji;
    return Script::Other;
}

bool isKana(Script script) {
    return script == Script::Hiragana || script == Script::Katakana;
}

/// A break before `at` falls between words.
bool isWordEdge(std::u32string_view text, size_t at) {
    // After "の"; before it only where a single character would follow it.
    if (text[at - 1] == U'の' || (text[at] == U'の' && at + 2 == text.size())) return true;
    const Script before = scriptOf(text[at - 1]);
    const Script after = scriptOf(text[at]);
    if (before == after) return false;
    if (before == Script::Katakana || after == Script::Katakana) return true;
    return after == Script::Kanji && isKana(before) && isKana(scriptOf(text[at - 2]));
}

std::optional<size_t> bestBreak(std::u32string_view text, bool wordsOnly) {
    std::optional<size_t> best;
    // Twice the distance from the middle, so that odd lengths compare exactly; on a tie the longer first line wins.
    int bestDistance = 0;
    for (size_t at = 2; at + 2 <= text.size(); ++at) {
        if (!engine::Label::mayBreakBetween(text[at - 1], text[at]) || (wordsOnly && !isWordEdge(text, at))) continue;
        // A word's edge far from the middle would leave one line nearly as long as the whole.
        if (2 * std::max(at, text.size() - at) > text.size() + 3) continue;
        const int distance = std::abs(static_cast<int>(2 * at) - static_cast<int>(text.size()));
        if (!best || distance <= bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    return best;
}

std::string splitAt(const std::u32string& text, size_t at) {
    return engine::encodeUtf8(text.substr(0, at)) + '\n' + engine::encodeUtf8(text.substr(at));
}

}  // namespace

std::optional<std::string> breakBetweenWords(std::string_view name) {
    const std::u32string text = engine::decodeUtf8(name);
    const std::optional<size_t> at = bestBreak(text, true);
    if (!at) return std::nullopt;
    return splitAt(text, *at);
}

std::string breakInMiddle(std::string_view name) {
    const std::u32string text = engine::decodeUtf8(name);
    const std::optional<size_t> at = bestBreak(text, false);
    return at ? splitAt(text, *at) : std::string(name);
}
