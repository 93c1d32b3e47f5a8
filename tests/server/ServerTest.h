#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/Settings.h"
#include "server/Json.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WireClient.h"

using server::Json;

/// A real server, and a client that speaks the wire by hand so that it can say what no screen would.
class ServerTest : public ::testing::Test {
protected:
    using Player = TestServer::Account;
    /// Monday, 7 January 2030, noon in Japan: far from a change of day.
    static constexpr int kMondayNoon = 1'893'985'200;
    static constexpr int kDay = 86400;

    explicit ServerTest(TestServer::RelayRate relayRate = TestServer::RelayRate::SteppedClock, int fileLimit = 0);

    Json call(const Player& player, const std::string& path, Json request = Json::object()) const;
    int statusOf(const Player& player, const std::string& path, Json request = Json::object()) const;
    /// A call that must succeed.
    Json ok(const Player& player, const std::string& path, Json request = Json::object()) const;

    Player player(const TestServer::Grant& grant = {}) { return server.makeAccount({.grant = grant}); }
    TestServer::AccountState stateOf(const Player& player) const { return server.account(player.id); }

    TempDirectory directory;
    TestServer server{directory.path()};
    common::Settings settings = common::Settings::load(server.settingsPath());
    WireClient wire{server};
};
