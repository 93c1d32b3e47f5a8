/*
 * Sends a Monkey through the game on four devices in turn: one with a rich account, a blank one,
 * one at a lesson of the tutorial and one that resumes a battle. Each run alternates random
 * touches with a search for the way out and hands back the names of the layer classes it met. They
 * gather in one set, which must include the battle's input layer and hold at least 40 names.
 */
#include <cstdlib>
#include <sstream>

#include "Classes/model/ZqDataStore.h"
#include "tests/journeys/Monkey.h"
#include "tests/support/Fighter.h"
#include "tests/support/Holdings.h"
#include "tests/support/Journey.h"

namespace {

/// The way out is looked for after each stretch of so many touches.
constexpr int kStretch = 250;

/// VARNOTH_MONKEY=SEED:TOUCHES
struct Plan {
    Plan() {
        const char* setting = std::getenv("VARNOTH_MONKEY");
        // An unset variable keeps the defaults, while one that does not yield both numbers stops
        // the test; 7:800 gives seed 7 and 800 touches.
        if (setting && std::sscanf(setting, "%u:%d", &seed, &touches) != 2) {
            throw std::runtime_error("VARNOTH_MONKEY must be SEED:TOUCHES");
        }
    }

    unsigned seed = 1;
    int touches = 2000;
};

}  // namespace

TEST_F(Journey, Monkey) {
    const Plan plan;
    server.setSeed(plan.seed);
    std::set<std::string> screens;
    unsigned romps = 0;
    const auto letLoose = [&](const std::string& device, int eighths, const Script& prelude) {
        SCOPED_TRACE(fmt::format("VARNOTH_MONKEY={}:{}, on the device \"{}\"", plan.seed, plan.touches, device));
        // The shares of the four runs add up to eight eighths: of 2000 touches the rich account
        // gets 1250 and the others 250 each.
        const int touches = plan.touches * eighths / 8;
        ++romps;
        play(device, [&](Player& player) {
            prelude(player);
            // Each run has its own dice: seed 1 gives 9 to 12 and seed 2 starts at 17, so
            // neighbouring seeds share none.
            Monkey monkey(player, plan.seed * 8 + romps);
            for (int left = touches; left > 0; left -= kStretch) {
                monkey.romp(std::min(left, kStretch));
                monkey.findWayOut();
            }
            std::string names;
            for (const std::string& name : monkey.screensReached()) names += name + ' ';
            remember(device, names);
        });
        std::istringstream names(recall(device));
        const std::set<std::string> reached{std::istream_iterator<std::string>(names), {}};
        screens.insert(reached.begin(), reached.end());
        fmt::print("{}: {} touches, {} screen classes\n", device, touches, reached.size());
    };

    const auto rich = server.makeAccount({.loginBonus = true, .residentFriends = true, .grant = richGrant()});
    letLoose("rich", 5, [&](Player& player) { player.storeAccount(rich); });

    letLoose("new", 1, [](Player&) {});

    const int lesson = TutorialNo::Quest + static_cast<int>(plan.seed % 4);
    const auto pupil = server.makeAccount({.tutorialStep = lesson, .grant = {.creatures = {{.species = 101}}}});
    letLoose("pupil", 1, [&](Player& player) { player.storeAccount(pupil); });

    // The starters win the first of these quests and lose the last.
    const auto fighter = server.makeAccount({.grant = {.rank = 20, .premium = 12, .questProgress = 25}});
    // This first run leaves an unfinished battle on the device, which the next run on the same
    // device logs in to resume.
    play("fighter", [&](Player& player) {
        player.logIn(fighter);
        ASSERT_TRUE(Fighter(player).startQuest(2 + 5 * static_cast<int>(plan.seed % 3)));
        Fighter(player).attack();
        Fighter(player).awaitTurn();
    });
    letLoose("fighter", 1, [](Player& player) {
        player.logIn();
        player.answer("再開しますか", "はい");
        // Loose in the resumed battle, however many frames its loading takes.
        player.waitUntil("the resumed battle", [&] { return Fighter(player).battle() != nullptr; });
        ASSERT_TRUE(Fighter(player).awaitTurn());
    });

    fmt::print("{} screen classes in all:", screens.size());
    for (const std::string& name : screens) fmt::print(" {}", name);
    fmt::print("\n");
    EXPECT_TRUE(screens.contains("BattleInputLayer"));
    // A monkey that stays on the doorstep proves nothing.
    EXPECT_GE(screens.size(), 40U);
}
