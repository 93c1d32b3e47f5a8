#pragma once

#include <string>
#include <string_view>

/// The name with a line feed where a reader would split it into two lines: between words where the script changes
/// (kana to kanji or katakana, katakana to anything else, after "の"), nearest the middle and not far from it;
/// failing that, in the middle.
/// Neither line is left a single character, and no line starts with a small kana, a long vowel mark or punctuation.
/// A name too short for two such lines comes back as it is.
std::string breakInTwo(std::string_view name);
