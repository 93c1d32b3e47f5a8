/*
 * Reads the manifests under the content folder into one list of entries and one of sheets. Lines
 * become entries, with ranges expanded and table rows merged in; the list is then sorted by name,
 * checked for duplicates and matched against the sheets. Sheets hold indices into the entries, so
 * the list must not be reordered after that last step.
 */
#include "tools/assets/Manifest.h"

#include "tools/assets/Template.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <set>

namespace packer {
namespace {

constexpr std::array<std::string_view, 8> kDownloadedFolders = {"001/",  "002/", "004/", "006/",
                                                                "007a/", "009/", "010/", "801/"};

// A to= parameter decides; without one, the folder at the start of the name does. So "001/a.png"
// goes to "resources", and "both" would add "package/images".
std::vector<fs::path> rootsOf(const Entry& entry) {
    const bool downloaded =
        std::ranges::any_of(kDownloadedFolders, [&](auto folder) { return entry.name.starts_with(folder); });
    const std::string to = valueOr(entry.parameters, "to", downloaded ? "resources" : "package");
    const fs::path package = entry.name.starts_with("fonts/") ? "package" : kPackageImages;
    if (to == "package") return {package};
    if (to == "resources") return {"resources"};
    if (to == "both") return {package, "resources"};
    throw Error("to= must be package, resources or both");
}

/// A name with a range such as {1..11} stands for one entry per number, which becomes its parameter "n".
std::vector<Entry> expandRange(const Entry& entry) {
    const std::size_t open = entry.name.find('{');
    if (open == std::string::npos) return {entry};
    const std::size_t dots = entry.name.find("..", open);
    const std::size_t close = entry.name.find('}', dots);
    // If the dots are missing, the search for the bracket starts past the end and fails as well,
    // so one test covers both.
    if (close == std::string::npos) throw Error("a range is written {1..9}");

    std::vector<Entry> entries;
    // stoi stops at the first character that is no digit, so "1..11}.png" reads as 1. Both ends
    // are included; {5..3} makes no entry.
    for (int n = std::stoi(entry.name.substr(open + 1)); n <= std::stoi(entry.name.substr(dots + 2)); ++n) {
        Entry& one = entries.emplace_back(entry);
        one.name.replace(open, close - open + 1, std::to_string(n));
        one.parameters["n"] = std::to_string(n);
        for (auto& [key, value] : one.parameters) value = substitute(value, {{"n", std::to_string(n)}});
    }
    return entries;
}

/// "row=gachas:1" makes parameters of that row's texts and numbers, so that a picture cannot disagree with its table.
void takeTableRow(Parameters& parameters, const fs::path& content) {
    const auto reference = parameters.find("row");
    if (reference == parameters.end()) return;
    const std::vector<std::string> parts = split(reference->second, ':');
    if (parts.size() != 2) throw Error("a row is written row=TABLE:ID");
    const auto table = nlohmann::json::parse(readFile(content / "tables" / (parts[0] + ".json")), nullptr, false);
    for (const nlohmann::json& row : table) {
        // The id is compared as JSON text: a numeric 7 fits row=TABLE:7, while a string id would
        // carry its quotes.
        if (!row.contains("id") || row["id"].dump() != parts[1]) continue;
        for (const auto& [key, value] : row.items()) {
            // The row wins over a parameter of the same name on the line. Nested arrays and
            // objects are passed over.
            if (value.is_primitive()) parameters[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
        return;
    }
    throw Error(parts[0] + ".json has no row with the id " + parts[1]);
}

void readLines(Manifest& manifest, const fs::path& file, const fs::path& content) {
    forEachLine(file, [&](const std::vector<std::string>& words, const std::string& place) {
        if (words[0] == "sheet") {
            if (words.size() != 4) throw Error("expected: sheet FRAME-LIST TEXTURE PATTERN");
            manifest.sheets.push_back({words[1], words[2], words[3], {}});
            return;
        }
        if (words.size() < 2) throw Error("expected: NAME SOURCE [key=value ...]");
        Entry entry{words[0], findSource(words[1], file, content), parseParameters(words, 2), place, {}};
        // Comes before the table row, so that a column named "to" cannot redirect the file. The
        // row in turn is taken once, before the range is expanded, and its entries share it.
        entry.roots = rootsOf(entry);
        takeTableRow(entry.parameters, content);
        std::ranges::move(expandRange(entry), std::back_inserter(manifest.entries));
    });
}

// Relies on the sort, which puts equal names side by side. Gathers the clashes into one message
// instead of stopping at the first.
void refuseDuplicates(const std::vector<Entry>& sorted) {
    std::string message;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].name != sorted[i - 1].name) continue;
        if (!message.empty()) message += '\n';
        message += sorted[i].place + ": " + sorted[i].name + " is already made by " + sorted[i - 1].place;
    }
    if (!message.empty()) throw Error(message);
}

void assignFrames(Manifest& manifest) {
    for (std::size_t i = 0; i < manifest.entries.size(); ++i) {
        Entry& entry = manifest.entries[i];
        // The first sheet that fits gets the entry. Indices are added in ascending order, so a
        // sheet's frames are in order of name.
        const auto sheet =
            std::ranges::find_if(manifest.sheets, [&](const Sheet& s) { return matches(s.pattern, entry.name); });
        if (sheet == manifest.sheets.end()) continue;
        sheet->frames.push_back(i);
        // A frame goes into its sheet's texture and is not delivered as a file, whatever to= said.
        entry.roots.clear();
    }
}

}  // namespace

Manifest Manifest::read(const fs::path& content) {
    // Directory order is unspecified; the set fixes it, and with the stable sort the same input
    // names the same entry as the duplicate.
    std::set<fs::path> files;
    for (const auto& file : fs::recursive_directory_iterator(content)) {
        if (file.path().extension() == ".manifest") files.insert(file.path());
    }
    Manifest manifest;
    for (const fs::path& file : files) readLines(manifest, file, content);
    std::ranges::stable_sort(manifest.entries, {}, &Entry::name);
    refuseDuplicates(manifest.entries);
    assignFrames(manifest);
    return manifest;
}

fs::path findSource(const std::string& name, const fs::path& namedIn, const fs::path& content) {
    const fs::path beside = (namedIn.parent_path() / name).lexically_normal();
    const fs::path shared = (content / "art" / name).lexically_normal();
    // When neither file exists, the path beside is returned without an error, so the caller has to
    // cope with a missing file.
    return !fs::exists(beside) && fs::exists(shared) ? shared : beside;
}

}  // namespace packer
