/*
 * Builds every web page in memory when constructed and afterwards only looks them up. Each page
 * begins as a copy of the layout, takes in its own fragment, and then has its marks replaced by
 * tables and links made from the game data. A mark left over stops the construction, so a misspelt
 * one shows at start and not to a reader.
 */
#include "server/content/Pages.h"

#include <utility>

#include <fmt/core.h>

#include "server/Files.h"
#include "server/content/Row.h"

namespace server {
namespace {

std::string readPage(const std::filesystem::path& path) {
    const auto text = readFile(path);
    if (!text) throw TableError("pages.json: " + path.string() + " cannot be read");
    return *text;
}

void fill(std::string& html, const std::string& name, const std::string& value) {
    const std::string mark = "{{" + name + "}}";
    // The search resumes behind the inserted value, so a value that contains its own mark cannot
    // loop for ever.
    for (auto at = html.find(mark); at != std::string::npos; at = html.find(mark, at + value.size())) {
        html.replace(at, mark.size(), value);
    }
}

std::string oddsTable(const std::vector<Prize>& prizes, const Tables& tables) {
    double total = 0;
    // Sorted with the highest rarity first, which is the order of the table's sections.
    std::map<int, std::vector<Prize>, std::greater<>> byRarity;
    for (const Prize& prize : prizes) {
        total += prize.weight;
        byRarity[tables.species.at(prize.species).rarity].push_back(prize);
    }
    std::string html = "<table>";
    for (const auto& [rarity, group] : byRarity) {
        std::string lines;
        double share = 0;
        for (const Prize& prize : group) {
            // The total covers all rarities: weights 1 and 3 give 25.00% and 75.00%. Without
            // prizes this line is never reached, and the table stays empty.
            const double percent = 100 * prize.weight / total;
            share += percent;
            lines += fmt::format("<tr><td>{}</td><td class=\"figure\">{:.2f}%</td></tr>",
                                 tables.species.at(prize.species).name, percent);
        }
        html += fmt::format("<tr><th>★{}</th><th class=\"figure\">{:.2f}%</th></tr>{}", rarity, share, lines);
    }
    return html + "</table>";
}

std::string recipeTable(const Tables& tables) {
    std::string html = "<table>";
    int base = 0;
    for (const Recipe& recipe : tables.recipes) {
        // A heading is written whenever the base differs from the previous recipe's, so recipes of
        // one base must stand together or its heading repeats. exchange() has already stored the
        // new base when the name is looked up.
        if (std::exchange(base, recipe.base) != recipe.base) {
            html += fmt::format("<tr><th colspan=\"2\">{}</th></tr>", tables.items.at(base).name);
        }
        std::string options = recipe.options.empty() ? "ベースのみ" : "";
        for (const int item : recipe.options) options += (options.empty() ? "" : "<br>") + tables.items.at(item).name;
        html += fmt::format("<tr><td>{}</td><td>{}</td></tr>", options, tables.skills.at(recipe.skill).name);
    }
    return html + "</table>";
}

}  // namespace

Pages::Pages(const std::filesystem::path& directory, const Tables& tables) {
    const std::string layout = readPage(directory / "layout.html");
    const std::string recipes = recipeTable(tables);
    for (const auto& [id, page] : tables.pages) {
        std::string& html = html_[id] = layout;
        // The body goes in first, because the marks inside the fragment can only be filled once it
        // is part of the page.
        fill(html, "body", readPage(directory / page.file));
        fill(html, "recipes", recipes);
        fill(html, "trialOdds", oddsTable(tables.rules.trialPrizes, tables));
        for (const auto& [gachaId, gacha] : tables.gachas) {
            // The first gacha that names this page replaces every "{{odds}}", so a second one
            // naming it finds no mark left.
            if (gacha.page == id) fill(html, "odds", oddsTable(gacha.prizes, tables));
        }
        for (const auto& [otherId, other] : tables.pages) {
            // The name is the file's without its extension: news.html answers to "{{link:news}}",
            // while the address uses the page's id.
            fill(html, "link:" + std::filesystem::path(other.file).stem().string(), "/resouce/html?page=" + otherId);
        }
        // This also catches a known mark in the wrong place, such as "{{odds}}" on a page that no
        // gacha names.
        if (const auto at = html.find("{{"); at != std::string::npos) {
            throw TableError(page.file + ": nothing fills " + html.substr(at, html.find("}}", at) - at) + "}}");
        }
    }
}

const std::string* Pages::find(const std::string& id) const {
    const auto found = html_.find(id);
    // The map does not change after construction, so the pointer stays valid as long as the Pages
    // object.
    return found == html_.end() ? nullptr : &found->second;
}

}  // namespace server
