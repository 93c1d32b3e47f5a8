#include "Classes/ui/icon/NameBreak.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/core/Utf8.h"

namespace {

enum class Script { Hiragana, Katakana, Kanji, Other };

Script scriptOf(char32_t c) {
    if (c >= U'\u3041' && c <= U'\u309F') return Script::Hiragana;
    if ((c >= U'\u30A0' && c <= U'\u30FF') || (c >= U'\uFF66' && c <= U'\uFF9F')) return Script::Katakana;
    if ((c >= U'\u4E00' && c <= U'\u9FFF') || c == U'\u3005') return Script::Kanji;
    return Script::Other;
}

/// Characters that must not begin a line.
bool clingsToPrevious(char32_t c) {
    static constexpr std::u32string_view kClinging = U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶーゝゞヽヾ々、。，．・！？）」』】〕…";
    return kClinging.find(c) != std::u32string_view::npos;
}

/// A break before `at` falls between words.
bool isWordBoundary(std::u32string_view text, size_t at) {
    const Script before = scriptOf(text[at - 1]);
    const Script after = scriptOf(text[at]);
    if (text[at - 1] == U'の') return true;
    if (before == Script::Hiragana) return after == Script::Kanji || after == Script::Katakana;
    // Kana after kanji is most often the word's own ending, so only katakana's edges are trusted there.
    return before != after && (before == Script::Katakana || after == Script::Katakana);
}

std::optional<size_t> bestBreak(std::u32string_view text, bool wordsOnly) {
    std::optional<size_t> best;
    // Twice the distance from the middle, so that odd lengths compare exactly; on a tie the longer first line wins.
    int bestDistance = 0;
    for (size_t at = 2; at + 2 <= text.size(); ++at) {
        if (clingsToPrevious(text[at]) || (wordsOnly && !isWordBoundary(text, at))) continue;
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

}  // namespace

std::string breakInTwo(std::string_view name) {
    const std::u32string text = engine::decodeUtf8(name);
    std::optional<size_t> at = bestBreak(text, true);
    if (!at) at = bestBreak(text, false);
    if (!at) return std::string(name);
    return engine::encodeUtf8(text.substr(0, *at)) + '\n' + engine::encodeUtf8(text.substr(*at));
}
