/*
 * Builds the server's parts as locals, connects them and hands the thread to the transport.
 * Gateway, relay and control share one World; API requests go through GroupCommit, which is given
 * the gateway's handler or, with control enabled, that of Control. The order of declaration
 * matters, as later parts are given earlier ones and are destroyed before them.
 */
#include "server/Server.h"

#include <spdlog/spdlog.h>

#include <iostream>

#include "server/api/Gateway.h"
#include "server/api/GroupCommit.h"
#include "server/control/Control.h"
#include "server/game/World.h"
#include "server/relay/Relay.h"
#include "server/transport/Transport.h"

namespace server {
namespace {

constexpr int kDefaultHttpPort = 80;

int portOf(const std::string& url) {
    // A tail of "8080/api" reads as 8080, as atoi stops at the first character that is no digit.
    // Without a port the last colon is the scheme's, so the tail starts with slashes, reads as 0
    // and gives the default.
    const std::string tail = url.substr(url.rfind(':') + 1);
    const int port = std::atoi(tail.c_str());
    return port > 0 ? port : kDefaultHttpPort;
}

}  // namespace

void serve(const Options& options) {
    World world(common::Settings::load(options.settings), {options.data, options.content, options.resources});
    if (world.resources.stamps().empty()) spdlog::warn("{} holds no files to download", options.resources);
    Gateway gateway(world);
    Lookup lookup(world.settings);
    // The relay outlives the transport, which ends its sockets; a timer that has not run yet ends with the transport.
    Transport* timers = nullptr;
    Relay relay(
        world, lookup, [&timers](auto delay, std::function<void()> task) { timers->after(delay, std::move(task)); },
        options.relayRate.value_or(Relay::kBytesPerSecond));
    Transport transport;
    timers = &transport;

    HttpHandler api = [&](const HttpRequest& request, const Respond& respond) { respond(gateway.answer(request)); };
    // After the transport, as the replies that it holds back own sockets.
    std::optional<Control> control;
    if (options.control) {
        control.emplace(world, gateway);
        api = [&](const HttpRequest& request, const Respond& respond) { control->intercept(request, respond); };
    }

    // Comes after the choice of handler above, so that it receives the one in force.
    GroupCommit commits(world.database, transport, api);

    Json ports;
    ports["api"] = transport.serveHttp(options.listen, options.apiPort.value_or(portOf(world.settings.apiBaseUrl)),
                                       std::bind_front(&GroupCommit::serve, &commits));
    ports["lookup"] = transport.serveHttp(
        options.listen, options.lookupPort.value_or(world.settings.lookupPort),
        [&](const HttpRequest& request, const Respond& respond) { respond(lookup.answer(request)); });
    ports["battle"] =
        transport.serveSockets(options.listen, options.battlePort.value_or(world.settings.battlePort), relay);
    if (control) {
        transport.serveLines(options.data + "/control",
                             [&](const std::string& line) { return control->command(line); });
        transport.stopWhenInputEnds();
    }
    // Printed after the ports are set up and before run() takes over; the flush lets a program
    // that waits on a pipe read the line at once.
    std::cout << ports.dump() << std::endl;
    transport.run();
}

}  // namespace server
