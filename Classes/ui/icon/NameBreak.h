#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where a short name that does not fit one line is split into two. Neither line is left a single character, and no
// line starts with a character that may not start one (a small kana, a long vowel mark, a closing mark).

/// The name with a line feed between two of its words, nearest the middle and not far from it, or nothing when no
/// word's edge is seen. An edge is seen after "の" (before it when only one character follows), where katakana
/// begins or ends, and where kanji follows a run of two or more kana (a single kana between kanji is most often a
/// word's own ending, as in 落ち葉).
std::optional<std::string> breakBetweenWords(std::string_view name);

/// The name with a line feed nearest its middle, the longer line first; as it is when too short for two lines.
std::string breakInMiddle(std::string_view name);
