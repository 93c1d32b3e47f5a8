/*
 * Reads the command line, loads the settings, sets the system browser as the one to use and runs
 * the game. The process fails if the runtime returns false or a std::runtime_error is thrown.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "Classes/launch/GameApp.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "platform/core/Files.h"
#include "platform/device/Activity.h"

int main(int argc, char** argv) {
    std::string settings = common::sourceDirectory() / "config/settings.json";
    std::string data = engine::Files::defaultWritablePath("varnoth");

    CLI::App arguments("Varnoth, a creature-collecting role-playing game.");
    // Has to precede the add_option calls, because CLI11 applies these defaults only to options
    // added afterwards. The help then shows the default paths.
    arguments.option_defaults()->always_capture_default();
    arguments.set_version_flag("--version", "varnoth " + common::programVersion());
    arguments.add_option("--settings", settings, "The servers' addresses and keys")->type_name("FILE");
    arguments.add_option("--data", data, "Where the account and the downloads are kept; another is another player")
        ->type_name("DIR");
    // The macro returns from main itself on --help, --version or a bad argument, so nothing below
    // runs then.
    CLI11_PARSE(arguments, argc, argv);

    try {
        common::Settings::setCurrent(common::Settings::load(settings));
        engine::Activity::setBrowser(engine::Activity::openInSystemBrowser);
        // Declared before the runtime that is given it, so it is destroyed after it.
        GameApp app;
        engine::Runtime runtime(
            {.title = GameApp::kName, .packageDirectory = common::buildDirectory() / "package", .dataDirectory = data},
            app);
        return runtime.run() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::runtime_error& error) {
        std::cerr << "varnoth: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
