/*
 * Turns the command line into server options, sends the log to standard error, narrows the file
 * mask and hands control to server::serve until that returns or throws. The order counts: the
 * logger and the mask are set before serve runs, so that its messages and the files it creates
 * come under them.
 */
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <CLI/CLI.hpp>

#include "server/Server.h"

int main(int argc, char** argv) {
    server::Options options;
    const CLI::Range port(0, 65535);
    CLI::App app("Varnoth's game server");
    app.add_option("--data", options.data, "The directory of the database")->required();
    app.add_option("--settings", options.settings, "The settings file that the clients use");
    app.add_option("--content", options.content, "The directory that holds tables/ and pages/");
    app.add_option("--resources", options.resources, "The directory of the files that clients download");
    app.add_option("--listen", options.listen, "The address to listen on")->capture_default_str();
    app.add_option("--api-port", options.apiPort, "The port of the API, downloads and pages; 0 takes a free one")
        ->check(port);
    app.add_option("--lookup-port", options.lookupPort, "The port of the battle server's lookup")->check(port);
    app.add_option("--battle-port", options.battlePort, "The port of the battle server")->check(port);
    app.add_option("--relay-rate", options.relayRate,
                   "The bytes a second that each seat of the battle server may send, four times that at once")
        ->check(CLI::PositiveNumber);
    app.add_flag("--control", options.control, "For tests: take commands at DATA/control, and end with standard input");
    // The macro returns from main by itself when parsing fails or help is asked for, and nothing
    // below runs then.
    CLI11_PARSE(app, argc, argv);

    // Standard output carries the ready line and nothing else.
    spdlog::set_default_logger(spdlog::stderr_logger_st("server"));
    // The database and the control socket are for their owner alone.
    ::umask(S_IRWXG | S_IRWXO);
    // What escapes serve as a std::exception ends as one critical log line and a failing exit
    // status.
    try {
        server::serve(options);
    } catch (const std::exception& error) {
        spdlog::critical("{}", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
