/*
 * Sends hand-made HTTP requests to a test server, each over a loopback connection of its own, and
 * splits the answer into status and body. post() has signedBody() sign and encode its JSON, http()
 * puts the headers before it, exchange() carries the bytes, and post() decodes the body that comes
 * back. A call changes neither the settings nor the port, so calls share no changing state.
 */
#include "tests/support/WireClient.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include "common/Wire.h"

using server::Json;

namespace {

/// Empty when the server resets the link: a client that cannot send all of its request, or whose reading is cut off,
/// never sees the response.
std::string roundTrip(int port, const std::string& request) {
    const int link = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    std::string response;
    if (::connect(link, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        bool cut = false;
        // send() may take only part of the request, so each round goes on from `sent`.
        // MSG_NOSIGNAL makes a closed link an error here, where SIGPIPE would end the test
        // process.
        for (std::size_t sent = 0; sent < request.size() && !cut;) {
            const ssize_t count = ::send(link, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            cut = count < 0;
            sent += cut ? 0 : count;
        }
        char bytes[4096];
        ssize_t count = 0;
        while ((count = ::read(link, bytes, sizeof bytes)) > 0) response.append(bytes, count);
        if (cut || count < 0) response.clear();
    }
    ::close(link);
    return response;
}

}  // namespace

WireClient::WireClient(const TestServer& server) : WireClient(server, server.apiPort()) {}

WireClient::WireClient(const TestServer& server, int port)
    : settings_(common::Settings::load(server.settingsPath())), port_(port) {}

server::HttpResponse WireClient::http(const std::string& method, const std::string& target,
                                      const std::string& body) const {
    return exchange(fmt::format("{} {} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", method, target, body.size(), body));
}

server::HttpResponse WireClient::exchange(const std::string& request) const {
    const std::string response = roundTrip(port_, request);
    const auto gap = response.find("\r\n\r\n");
    if (gap == std::string::npos) return {0};
    // For "HTTP/1.1 404 Not Found" the text from the first space on is " 404 Not Found"; stoi()
    // skips the space and stops after 404.
    return {std::stoi(response.substr(response.find(' '))), response.substr(gap + 4)};
}

std::string WireClient::signedBody(Json request) const {
    constexpr int kTitleScreenTime = 3;
    // emplace() keeps a key that the request already has, so a test can send a signature or a time
    // of its own.
    request.emplace("xxm", common::requestSignature(settings_, request.value("token", ""), kTitleScreenTime));
    request.emplace("xxt", kTitleScreenTime);
    return common::encodeRequest(settings_, request.dump());
}

Json WireClient::post(const std::string& path, Json request) const {
    const std::string body = http("POST", path, signedBody(std::move(request))).body;
    // With exceptions off, a body that is no JSON parses to a discarded value, which is no object
    // and so becomes the empty one.
    const Json reply = Json::parse(common::decodeResponse(settings_, body), nullptr, false);
    return reply.is_object() ? reply : Json::object();
}
