/*
 * These tests check how long a lookup token lives, that it opens one connection, and how many
 * tokens one address and the whole store may hold. The fixture's clock stands still until a test
 * moves it, so ages are exact to the millisecond.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <variant>

#include "common/Envelope.h"
#include "common/Paths.h"
#include "common/Wire.h"
#include "server/Json.h"
#include "server/relay/Lookup.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// A lookup on a clock that only the test moves.
class LookupTest : public ::testing::Test {
protected:
    /// The token, or the status of the refusal.
    using Answer = std::variant<std::string, int>;

    Answer ask(const std::string& address) {
        const HttpResponse response = lookup.answer({.isPost = true, .address = address});
        if (response.status != http::kOk) return response.status;
        return Json::parse(common::openEnvelope(settings, response.body).value()).at("t").get<std::string>();
    }

    std::string token(const std::string& address) {
        const auto answer = ask(address);
        EXPECT_TRUE(std::holds_alternative<std::string>(answer)) << address << " was refused";
        // EXPECT_TRUE records a failure and goes on, so a refusal must not reach std::get, which
        // would throw.
        return std::holds_alternative<std::string>(answer) ? std::get<std::string>(answer) : "";
    }

    bool redeem(const std::string& token) {
        // The key is derived from the token itself, so a false result speaks of the token and not
        // of a wrong key.
        return lookup.redeem(token, common::socketAuthKey(settings, settings.battleAddress, token));
    }

    const common::Settings settings = common::Settings::load(common::sourceDirectory() / "config/settings.json");
    Clock::time_point now = Clock::now();
    // The lambda reads `now` at each call, so moving `now` ages the tokens already issued. Members
    // are initialized in order, so the lookup stays below what it is built from.
    Lookup lookup{settings, [this] { return now; }};
};

TEST_F(LookupTest, ATokenOpensOneConnectionWithinItsLife) {
    const std::string early = token("10.0.0.1");
    now += Lookup::kTokenLife / 2;
    const std::string late = token("10.0.0.1");
    const std::string unused = token("10.0.0.1");
    EXPECT_FALSE(lookup.redeem(early, "0123456789abcdef0123456789abcdef"));
    EXPECT_TRUE(redeem(early)) << "a wrong key does not use a token up";
    EXPECT_FALSE(redeem(early));
    // The late tokens were issued half a life in, so they are now one millisecond short of a full
    // life. One more millisecond ends the unused one.
    now += Lookup::kTokenLife - milliseconds(1);
    EXPECT_TRUE(redeem(late));
    now += milliseconds(1);
    EXPECT_FALSE(redeem(unused));
}

TEST_F(LookupTest, AFloodIsRefusedAndPushesOutNobodysToken) {
    const std::string neighbour = token("10.0.0.1");
    const std::string honest = token("10.0.0.2");
    std::map<int, int> refusals;
    int issued = 0;
    for (int flood = 0; flood < 10'000; ++flood) {
        const auto answer = ask("10.0.0.2");
        std::holds_alternative<int>(answer) ? ++refusals[std::get<int>(answer)] : ++issued;
    }
    // The honest token already holds one place of the address's share.
    EXPECT_EQ(issued, Lookup::kMostTokensOfAnAddress - 1);
    EXPECT_EQ(refusals, (std::map<int, int>{{http::kTooManyRequests, 10'000 - issued}}));
    EXPECT_TRUE(redeem(neighbour));
    EXPECT_TRUE(redeem(honest));
    // Redeeming the honest token gave back one place, which this token takes, so the next request
    // is refused again.
    token("10.0.0.2");
    EXPECT_EQ(ask("10.0.0.2"), Answer(http::kTooManyRequests));

    now += Lookup::kTokenLife;
    token("10.0.0.2");
}

TEST_F(LookupTest, WhenTheStoreIsFullNewcomersWaitForTokensToGo) {
    const std::string first = token("10.0.0.1");
    now += milliseconds(1);
    const Clock::time_point filled = now;
    for (std::size_t address = 1; address < Lookup::kMostTokens / Lookup::kMostTokensOfAnAddress; ++address) {
        for (std::size_t held = 0; held < Lookup::kMostTokensOfAnAddress; ++held)
            token(fmt::format("10.0.1.{}", address));
    }
    for (std::size_t held = 1; held < Lookup::kMostTokensOfAnAddress; ++held) token("10.0.0.1");
    EXPECT_EQ(ask("10.0.0.3"), Answer(http::kUnavailable));
    EXPECT_TRUE(redeem(first));
    now += milliseconds(1);
    // This takes the place that redeeming the first token freed, one millisecond after the others
    // were issued, and so outlives them by as much.
    const std::string second = token("10.0.0.3");
    EXPECT_EQ(ask("10.0.0.4"), Answer(http::kUnavailable));

    now = filled + Lookup::kTokenLife - milliseconds(1);
    EXPECT_EQ(ask("10.0.0.4"), Answer(http::kUnavailable));
    now += milliseconds(1);
    token("10.0.0.4");
    EXPECT_TRUE(redeem(second));
}

}  // namespace
}  // namespace server
