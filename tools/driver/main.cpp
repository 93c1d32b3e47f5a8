// varnoth-drive: plays the game from a script, without a display. `--help` lists the commands.

#include <CLI/CLI.hpp>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "Classes/battle/BattleScene.h"
#include "Classes/battle/debug/DebugLayer.h"
#include "Classes/launch/GameApp.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "tools/driver/Driver.h"

namespace {
constexpr const char* kCommands =
    R"(A script has one command a line; # starts a comment. WHAT is a text on the screen or a picture's name,
in quotes if it has spaces. Places are in points from the lower left of 750 x 1334.
  tap WHAT | tap-at X Y | long-tap WHAT | long-tap-at X Y | drag X1 Y1 X2 Y2 | type TEXT
  wait SECONDS | wait-for WHAT | wait-gone WHAT | skip SECONDS | background | foreground
  shot NAME | dump | debug-menu (in a battle)
The server that the settings name must be running.)";

/// The words of one line.
class Words final {
public:
    explicit Words(const std::string& line) : stream_(line) {}

    // std::quoted takes a bare word up to the next space, or all between double quotes, where a
    // backslash escapes the next character.
    std::string text() {
        std::string word;
        if (!(stream_ >> std::quoted(word))) throw DriverError("a word is missing");
        return word;
    }
    double number() {
        double value = 0;
        if (!(stream_ >> value)) throw DriverError("a number is missing");
        return value;
    }
    // Braces guarantee evaluation from left to right, so X is read before Y.
    engine::Vec2 point() { return {number(), number()}; }

private:
    std::istringstream stream_;
};

// The table is built for each line, and its entries read their arguments from `words` only when
// called. The command's own name is taken first, so the arguments are next in the stream. Words
// left over after them are ignored.
void perform(Driver& driver, Words words) {
    const std::map<std::string, std::function<void()>> commands{
        {"tap", [&] { driver.tap(words.text()); }},
        {"tap-at", [&] { driver.tapAt(words.point()); }},
        {"long-tap", [&] { driver.longTap(words.text()); }},
        {"long-tap-at", [&] { driver.longTapAt(words.point()); }},
        {"drag",
         [&] {
             // Read in a statement of its own, because the order in which a call's arguments are
             // evaluated is not fixed and the two points could be swapped.
             const engine::Vec2 from = words.point();
             driver.drag(from, words.point());
         }},
        {"type", [&] { driver.type(words.text()); }},
        {"wait", [&] { driver.wait(words.number()); }},
        {"wait-for", [&] { driver.waitFor(words.text()); }},
        {"wait-gone", [&] { driver.waitUntilGone(words.text()); }},
        {"skip", [&] { driver.skipTime(words.number()); }},
        {"background", [&] { driver.goToBackground(); }},
        {"foreground", [&] { driver.returnToForeground(); }},
        {"shot", [&] { driver.screenshot(words.text()); }},
        {"debug-menu", [&] { DebugLayer::open(driver.waitFor<BattleScene>()); }},
        {"dump", [&] { std::cout << driver.dump() << std::flush; }},
    };
    const auto command = commands.find(words.text());
    if (command == commands.end()) throw DriverError("unknown command");
    command->second();
}

// Runs the lines in turn and stops at the first that fails. The game is declared before the
// driver, which holds on to it, and so is destroyed after it.
void runScript(std::istream& script, const Driver::Options& options) {
    GameApp game;
    Driver driver(game, options);
    driver.launch();
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        ++number;
        // The carriage return counts as a blank, so empty lines in a script with Windows line ends
        // are skipped too.
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            perform(driver, Words(line));
        } catch (const DriverError& error) {
            // Adds the line's number, which counts blank lines and comments as an editor does.
            // Other exceptions pass through without it.
            throw DriverError("line " + std::to_string(number) + ": " + error.what());
        }
    }
}

std::filesystem::path makeFreshDirectory() {
    // mkdtemp writes the name it chose over the six X's, so it needs a string it may change, and
    // the same string is then the result.
    std::string pattern = std::filesystem::temp_directory_path() / "varnoth-drive-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    return pattern;
}
}  // namespace

int main(int argc, char** argv) {
    std::string scriptFile = "-";
    std::string settingsFile = common::sourceDirectory() / "config/settings.json";
    Driver::Options options{.packageDirectory = common::buildDirectory() / "package",
                            .shotDirectory = common::buildDirectory() / "shots/drive",
                            .startTime = std::time(nullptr)};
    CLI::App app("Plays Varnoth from a script, without a display.");
    app.footer(kCommands);
    app.add_option("script", scriptFile, "The script; - or none for standard input")
        ->check(CLI::ExistingFile | CLI::IsMember({"-"}));
    app.add_option("--settings", settingsFile, "The settings file");
    app.add_option("--data", options.dataDirectory, "The player's directory; a fresh one by default");
    app.add_option("--shots", options.shotDirectory, "Where screenshots go");
    app.add_option("--seed", options.seed, "The seed of the game's dice");
    CLI11_PARSE(app, argc, argv);

    // Noted before the directory is filled in below; afterwards a fresh one could not be told from
    // one the user named.
    const bool fresh = options.dataDirectory.empty();
    int status = 0;
    try {
        // The settings are made current before runScript builds the game.
        common::Settings::setCurrent(common::Settings::load(settingsFile));
        if (fresh) options.dataDirectory = makeFreshDirectory();
        std::ifstream file(scriptFile);
        // For "-" the file stream above has failed to open and is left unused.
        runScript(scriptFile == "-" ? std::cin : file, options);
    } catch (const std::exception& error) {
        std::cerr << "varnoth-drive: " << error.what() << '\n';
        status = 1;
    }
    // By now runScript has returned or thrown, so the driver and the game are gone and no longer
    // use the directory. Only a directory made here is removed, after a failure too; it is still
    // empty if the settings could not be loaded.
    if (fresh && !options.dataDirectory.empty()) std::filesystem::remove_all(options.dataDirectory);
    return status;
}
