/*
 * Holds the file, text and thread helpers that the rest of the tool builds on. Content is read
 * whole, split into lines and then words, and handed on as words or key=value parameters. Faults
 * are thrown as Error; forEachLine adds the place to them, and runInParallel turns them into
 * messages.
 */
#include "tools/assets/Support.h"

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace packer {

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The thread id keeps two writers of one path apart, and the same folder keeps the rename
    // within one file system.
    const fs::path aside = path.string() + ".part" + std::to_string(gettid());
    std::ofstream file(aside, std::ios::binary);
    file << bytes;
    // Closing flushes, so a full disk shows up in the check below, before the old file is
    // replaced.
    file.close();
    if (!file) throw Error("cannot write " + path.string());
    fs::rename(aside, path);
}

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    bool quoted = false;
    bool inWord = false;
    for (const char c : line) {
        if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            inWord = false;
            continue;
        }
        // Inside a word "#" is kept, as in color=#fff. Quotes may open anywhere in a word: a="b c"
        // gives a=b c, and "" alone gives an empty word.
        if (!inWord && c == '#') break;
        if (!inWord) words.emplace_back();
        inWord = true;
        if (c == '"') {
            quoted = !quoted;
        } else {
            words.back() += c;
        }
    }
    if (quoted) throw Error("a quote is not closed");
    return words;
}

// Keeps empty pieces, which forEachLine needs to count lines: "a,,b" gives three, and an empty
// text gives one.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

std::vector<double> parseNumbers(std::string text, std::size_t count) {
    const std::string problem = "\"" + text + "\" is not " + std::to_string(count) + " number(s)";
    std::ranges::replace_if(
        text, [](char c) { return c == ',' || c == 'x'; }, ' ');
    std::istringstream stream(text);
    std::vector<double> numbers;
    for (double number = 0; stream >> number;) numbers.push_back(number);
    // Stopping before the end means something was no number, as in "12 cm".
    if (numbers.size() != count || !stream.eof()) throw Error(problem);
    return numbers;
}

Parameters parseParameters(const std::vector<std::string>& words, std::size_t first) {
    Parameters parameters;
    for (std::size_t i = first; i < words.size(); ++i) {
        const std::size_t sign = words[i].find('=');
        if (sign == std::string::npos) throw Error("\"" + words[i] + "\" is not key=value");
        // Only the first "=" separates, so a=b=c sets a to b=c. A repeated key keeps its last
        // value.
        parameters[words[i].substr(0, sign)] = words[i].substr(sign + 1);
    }
    return parameters;
}

std::string valueOr(const Parameters& parameters, std::string_view key, std::string_view fallback) {
    const auto found = parameters.find(key);
    return found == parameters.end() ? std::string(fallback) : found->second;
}

bool matches(const std::string& pattern, const std::string& text) {
    return fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
}

void forEachLine(const fs::path& file,
                 const std::function<void(const std::vector<std::string>&, const std::string&)>& handle) {
    int number = 0;
    for (const std::string& line : split(readFile(file), '\n')) {
        const std::string place = file.string() + ":" + std::to_string(++number);
        try {
            if (const auto words = splitWords(line); !words.empty()) handle(words, place);
        } catch (const std::exception& error) {
            throw Error(place + ": " + error.what());
        }
    }
}

std::vector<std::string> runInParallel(std::size_t count, const std::function<void(std::size_t)>& task) {
    std::vector<std::string> errors(count);
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // Each index is handed out once, so a thread writes only its own slots of errors and no
        // lock is needed.
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                task(i);
            } catch (const std::exception& error) {
                errors[i] = error.what();
            }
        }
    };
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < std::max(1U, std::thread::hardware_concurrency()); ++i) workers.emplace_back(work);
    // Waits for the workers to finish; only then may errors be read. The messages stay in task
    // order.
    workers.clear();
    std::erase(errors, "");
    return errors;
}

}  // namespace packer
