/*
 * Plays the tutorial from registration to the home screen undisturbed, killed at chosen moments,
 * and with requests cut, and expects the same rewards after each. A test may launch the game
 * several times against one server, each launch going on from where the last was killed. The
 * undisturbed run also proves the list of requests from which the cut variants take theirs.
 */
#include <set>

#include "Classes/launch/TalkLayer.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "tests/support/Holdings.h"
#include "tests/support/Journey.h"
#include "tests/support/LoadingRequests.h"
#include "tests/support/Newcomer.h"

using Fault = TestServer::Fault;

namespace {

/// What a player who plays through in one go asks for, but for the loading's operations.
constexpr std::array kOtherRequests{"/resouce/html",     "/auth/regist",     "/resouce/get_master",
                                    "/friend/get_guest", "/quest/start_s",   "/quest/result",
                                    "/action/mix",       "/gacha/pre_begin", "/gacha/pre_commit"};
/// The requests that change the account, in the tutorial's order.
constexpr std::array kChangingRequests{"/auth/regist", "/auth/start",      "/quest/start_s",   "/quest/result",
                                       "/action/mix",  "/gacha/pre_begin", "/gacha/pre_commit"};
constexpr const char* kLinkError = "通信エラーが発生しました。";

std::set<std::string> tutorialRequests() {
    // A path in both lists is kept once, so it gets a single fault in cutEachRequest.
    std::set<std::string> paths(kLoadingRequests.begin(), kLoadingRequests.end());
    paths.insert(kOtherRequests.begin(), kOtherRequests.end());
    return paths;
}

void playToTheEnd(Player& player, Newcomer& newcomer) {
    newcomer.carryOnUntil("the tutorial's end", [&] {
        // The number alone is not enough: the home screen must also be up, with no talk left over
        // it.
        return Zq::getTutorialNo() == TutorialNo::Done && player.find<HomeLayer>() && !player.find<TalkLayer>();
    });
}

/// The first day's bonus, the first quest's rewards, one fusion and one trial creature: no less and no more.
void expectEachRewardOnce(const TestServer& server) {
    // A registration whose answer was lost leaves an account behind that nobody can reach.
    const std::string id = server.accountIds().back();
    expectSameHoldings(server, id);

    TestServer::AccountState account = server.account(id);
    constexpr int kGift = 3000, kLoot = 4 * 150, kFusionFee = 20;
    // 3000 + 600 - 20 = 3580. Loot paid twice would give 4180, a fee taken twice 3560.
    EXPECT_EQ(account.money, kGift + kLoot - kFusionFee);
    EXPECT_EQ(account.premium, 5);
    EXPECT_EQ(std::pair(account.rank, account.rankExp), std::pair(2, 1));
    std::vector<int> owned;
    for (const TestServer::Creature& creature : account.creatures) owned.push_back(creature.id);
    // The fusion comes before the gacha, so the drawn creature has id 5 and the gap at 4 stays. A
    // failure ends the function here, before front() is called on a list that may be empty.
    ASSERT_EQ(owned, (std::vector{1, 2, 3, 5})) << "the fourth was the material";
    EXPECT_GT(account.creatures.front().level, 1);
    for (const char* key : {ZqDataStore::kClearQuestCount, ZqDataStore::kMobMixCount}) {
        EXPECT_EQ(account.counters[std::stoi(key)], 1) << "counter " << key;
    }
}

// The server is captured by reference and must outlive the returned script.
std::function<void(Player&)> finishing(const TestServer& server) {
    return [&server](Player& player) {
        Newcomer newcomer(player);
        playToTheEnd(player, newcomer);
        expectEachRewardOnce(server);
    };
}

/// Every kind of request fails once.
void cutEachRequest(TestServer& server, Fault fault) {
    for (const std::string& path : tutorialRequests()) server.fail(path, fault);
}

}  // namespace

TEST_F(Journey, Tutorial) {
    play([&](Player& player) {
        Newcomer newcomer(player);
        std::set<std::string> seen;
        newcomer.onNewMove = [&](const std::string& move) {
            if (move == "wait") return;
            // insert() reports true only for a move not seen before, so other moves are filmed
            // once, while these three are filmed each time.
            const bool isNew = seen.insert(move).second;
            if (isNew || move == "talk" || move == "home" || move == "alert") player.film(move, {1});
        };
        playToTheEnd(player, newcomer);
        player.shot("free");
        expectEachRewardOnce(server);
    });
    EXPECT_EQ(server.requestCount("/gacha/pre_begin"), 2);
    const std::vector<std::string> requests = server.requests();
    // Sets ignore repeats, hence the separate count above. A request missing from the lists fails
    // here, and so does a listed one that is no longer sent.
    EXPECT_EQ(std::set(requests.begin(), requests.end()), tutorialRequests()) << "the variants cut just these";
}

TEST_F(Journey, TutorialRestarted) {
    const auto killAt = [&](const std::string& moment, const std::function<bool(Player&)>& reached) {
        play([&](Player& player) {
            Newcomer(player).carryOnUntil(moment, [&] { return reached(player); });
            player.kill();
        });
    };
    for (int number = TutorialNo::Quest; number <= TutorialNo::Done; ++number) {
        // The match is exact, so a launch that skipped a number would never reach its moment.
        killAt(fmt::format("number {}", number), [=](Player&) { return Zq::getTutorialNo() == number; });
        // This kill must come before the loop waits for the next number, which lies beyond the
        // boss.
        if (number == TutorialNo::Quest) killAt("the boss", [](Player& player) { return player.sees("!!!"); });
        if (number == TutorialNo::Gacha)
            killAt("the question", [](Player& player) { return player.sees("やり直すことが可能"); });
    }
    // The last number was only on the device.
    play([&](Player& player) {
        player.logIn();
        EXPECT_FALSE(player.find<TalkLayer>());
        expectEachRewardOnce(server);
    });
    // Counted over all the launches, including the one after the kill at the boss.
    EXPECT_EQ(server.requestCount("/quest/start_s"), 1) << "the battle was resumed";
    EXPECT_EQ(server.account(server.accountIds().back()).counters.at(std::stoi(ZqDataStore::kTutorialStep)),
              TutorialNo::Done);
}

TEST_F(Journey, TutorialCutBeforeTheServerActs) {
    cutEachRequest(server, Fault::DropBefore);
    play(finishing(server));
}

// Here the server has acted and only its answer is lost, so the repeated request must not grant or
// charge anything twice.
TEST_F(Journey, TutorialCutAfterTheServerActs) {
    cutEachRequest(server, Fault::DropAfter);
    play(finishing(server));
}

// The player does not try again, but closes the game at each error.
TEST_F(Journey, TutorialCutAndRestarted) {
    // The order matters: each launch plays on only as far as the one request cut for it. The
    // error's text is the same for every path, so a single fault is set at a time.
    for (const char* path : kChangingRequests) {
        server.fail(path, Fault::DropAfter);
        play([&](Player& player) {
            Newcomer(player).carryOnUntil(fmt::format("the error of {}", path),
                                          [&] { return player.sees(kLinkError); });
            player.kill();
        });
    }
    play(finishing(server));
}
