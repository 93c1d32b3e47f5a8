#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace packer {

namespace fs = std::filesystem;

/// A fault in the content, worded for the person who wrote it.
using Error = std::runtime_error;
using Parameters = std::map<std::string, std::string, std::less<>>;

std::string readFile(const fs::path& path);
/// Writes aside and renames, so that a reader never sees half a file.
void writeFile(const fs::path& path, std::string_view bytes);

/// Splits at blanks; double quotes keep blanks, and a "#" that starts a word starts a comment.
std::vector<std::string> splitWords(std::string_view line);
std::vector<std::string> split(std::string_view text, char separator);
/// Exactly `count` numbers, separated by commas, blanks or "x".
std::vector<double> parseNumbers(std::string text, std::size_t count);
/// Reads words of the form key=value.
Parameters parseParameters(const std::vector<std::string>& words, std::size_t first);
std::string valueOr(const Parameters& parameters, std::string_view key, std::string_view fallback);
bool matches(const std::string& pattern, const std::string& text);

/// Calls `handle` with the words and the "file:line" of each line that has any; an error gains that place.
void forEachLine(const fs::path& file,
                 const std::function<void(const std::vector<std::string>&, const std::string&)>& handle);

/// Runs task(0) to task(count - 1) on all cores. A failure stops no other task; returns their messages.
std::vector<std::string> runInParallel(std::size_t count, const std::function<void(std::size_t)>& task);

}  // namespace packer
