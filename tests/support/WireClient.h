#pragma once

#include <string>

#include "common/Settings.h"
#include "server/Json.h"
#include "server/transport/Http.h"
#include "tests/support/TestServer.h"

/// Speaks the game's API by hand, so that it can say what no screen would. Any thread may call it.
class WireClient final {
public:
    /// To the API port, or to another of the server's HTTP ports.
    explicit WireClient(const TestServer& server);
    WireClient(const TestServer& server, int port);

    /// Status 0 when no response came.
    server::HttpResponse http(const std::string& method, const std::string& target, const std::string& body = "") const;
    /// Sends the bytes as they are, all of them, before it reads the response.
    server::HttpResponse exchange(const std::string& request) const;
    std::string signedBody(server::Json request) const;
    /// The reply, or an empty object when none could be read.
    server::Json post(const std::string& path, server::Json request) const;

private:
    common::Settings settings_;
    int port_;
};
