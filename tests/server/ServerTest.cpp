/*
 * Fixes the server's time and seed before a test runs, and sends each player's request through
 * call, which puts in the token.
 */
#include "tests/server/ServerTest.h"

ServerTest::ServerTest(TestServer::RelayRate relayRate, int fileLimit)
    : server(directory.path(), relayRate, fileLimit) {
    server.setTime(kMondayNoon);
    server.setSeed(1);
}

Json ServerTest::call(const Player& player, const std::string& path, Json request) const {
    request["token"] = player.token;
    return wire.post(path, std::move(request));
}

int ServerTest::statusOf(const Player& player, const std::string& path, Json request) const {
    // A reply without a stat reads as 0.
    return call(player, path, std::move(request)).value("stat", 0);
}

Json ServerTest::ok(const Player& player, const std::string& path, Json request) const {
    // Copied, not moved: the failure message below still prints request, without the token.
    Json reply = call(player, path, request);
    EXPECT_EQ(reply.value("stat", 0), 200) << path << ' ' << request;
    return reply;
}
