/*
 * Parses the command line and then goes one of two ways. With the first-frame flag it only starts
 * the game on the given data directory and returns. Otherwise it makes one Report, calls a
 * measuring method on it for each chosen part, and prints the result as a table or as JSON. An
 * exception from either way ends in one line on standard error and a failing exit status.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/bench/Report.h"
#include "tools/bench/StartUp.h"

int main(int argc, char** argv) {
    using bench::Report;
    const std::map<std::string, void (Report::*)()> allParts{{"frames", &Report::measureFrames},
                                                             {"start", &Report::measureStartUp},
                                                             {"memory", &Report::measureMemory},
                                                             {"server", &Report::measureServer},
                                                             {"busydisk", &Report::measureBusyDisk}};
    std::vector<std::string> parts{"start", "server", "frames", "memory", "busydisk"};
    bool json = false;
    bool details = false;
    std::string firstFrameData;

    CLI::App arguments("Measures Varnoth's speed and memory. Use the release build, on a quiet machine.");
    arguments.add_flag("--json", json, "Print one JSON object in place of the table");
    arguments.add_flag("--details", details, "Print every scene's and screen's own times to standard error");
    // The check copies the five default names before parsing replaces the list. So only keys of
    // allParts get through, and the lookup below cannot fail.
    arguments.add_option("--only", parts, "Measure only these")->check(CLI::IsMember(parts));
    // An empty group keeps the flag out of the help text.
    arguments.add_option(bench::kFirstFrameFlag, firstFrameData)->group("");
    CLI11_PARSE(arguments, argc, argv);

    // The goals are set for the software renderer, whatever card the machine has.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    try {
        if (!firstFrameData.empty()) {
            bench::showFirstFrame(firstFrameData);
            return EXIT_SUCCESS;
        }
        Report report(details);
        // Parts run in the order of the list, so `--only memory start` measures memory first.
        for (const std::string& part : parts) (report.*allParts.at(part))();
        std::cout << (json ? report.json() : report.table());
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "varnoth-bench: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
