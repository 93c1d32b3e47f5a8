#include "tests/support/WireClient.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include "common/Wire.h"

using server::Json;

namespace {

std::string roundTrip(int port, const std::string& request) {
    const int link = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    std::string response;
    if (::connect(link, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        ::send(link, request.data(), request.size(), MSG_NOSIGNAL);
        char bytes[4096];
        for (ssize_t count; (count = ::read(link, bytes, sizeof bytes)) > 0;) response.append(bytes, count);
    }
    ::close(link);
    return response;
}

}  // namespace

WireClient::WireClient(const TestServer& server)
    : settings_(common::Settings::load(server.settingsPath())), port_(server.apiPort()) {}

server::HttpResponse WireClient::http(const std::string& method, const std::string& target,
                                      const std::string& body) const {
    const std::string response = roundTrip(
        port_, fmt::format("{} {} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", method, target, body.size(), body));
    const auto gap = response.find("\r\n\r\n");
    if (gap == std::string::npos) return {0};
    return {std::stoi(response.substr(response.find(' '))), response.substr(gap + 4)};
}

std::string WireClient::signedBody(Json request) const {
    constexpr int kTitleScreenTime = 3;
    request.emplace("xxm", common::requestSignature(settings_, request.value("token", ""), kTitleScreenTime));
    request.emplace("xxt", kTitleScreenTime);
    return common::encodeRequest(settings_, request.dump());
}

Json WireClient::post(const std::string& path, Json request) const {
    const std::string body = http("POST", path, signedBody(std::move(request))).body;
    const Json reply = Json::parse(common::decodeResponse(settings_, body), nullptr, false);
    return reply.is_object() ? reply : Json::object();
}
