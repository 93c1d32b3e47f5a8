#include <sstream>

#include "tests/journeys/ButtonSweep.h"
#include "tests/support/Holdings.h"
#include "tests/support/Journey.h"

namespace {

/// Buttons that are meant to do nothing in the state in which the sweep finds them.
struct Idle {
    const char* screen;
    const char* button;
};
constexpr Idle kIdle[] = {
    {"QuestSearchLayer", "決 定"},               // with the word's box empty
    {"WebDialog", "もどる"},                     // with no page behind the first
    {"MobMixLayer", "スタート"},                 // with no material
    {"MixSelectLayer", "an icon of the grid"},   // the base, locked creatures and unit members cannot be ticked
    {"SkillMakeLayer", "101.113.png"},           // an empty option slot
    {"SkillBaseSelectLayer", "セレクト"},        // with no item picked
    {"MissionLayer", "デイリー"},                // the tab that is already shown
    {"EvoListLayer", "Lv"},                      // the base's icon answers a long press only
    {"SkillMobLayer", "the creature's figure"},  // it is given no touch callback there
    {"MobUnitLayer", "the creature's figure"},   // on a unit of fewer than two members
};

/// A sweep that stays near home proves little: these lie at the ends of the hub's flows, for one player or the other.
constexpr const char* kFarScreens[] = {
    "QuestUnitSelectLayer", "QuestGuestLayer", "SpecupMobLayer",      "UnlimitMobLayer",  "EvoListLayer",
    "MobMixLayer",          "SkillMakeLayer",  "SkillSetSelectLayer", "SkillDetailLayer", "ShopItemListLayer",
    "MarketListLayer",      "FriendListLayer", "UserSettingLayer",    "MissionLayer",     "InfoDetail",
};

bool isIdle(const std::string& screen, const std::string& button) {
    return std::ranges::any_of(
        kIdle, [&](const Idle& idle) { return screen.starts_with(idle.screen) && button.starts_with(idle.button); });
}

}  // namespace

// Every button of every screen that can be reached from home leads somewhere real: it is tapped, and something must
// come of it. A rich player and a new one see different screens: locked menus, empty lists, refusals.
TEST_F(Journey, Buttons) {
    const auto sweepAs = [&](const std::string& device, const TestServer::Account& account) {
        play(device, [&](Player& player) {
            player.logIn(account);
            ButtonSweep sweep(player, server, 1);
            sweep.sweep();
            fmt::print("{}: {} screens swept, {} buttons tapped\n{}", device, sweep.outcomes().size(),
                       sweep.buttonsTapped(), sweep.table());
            std::string findings;
            // What the sweep spent on the way can keep it from coming back: that is no fault of the game's.
            for (const std::string& screen : sweep.unreachable()) fmt::print("Not swept to the end: {}\n", screen);
            for (const auto& [screen, taps] : sweep.outcomes()) {
                for (const ButtonSweep::Outcome& tap : taps) {
                    if (tap.didNothing && !isIdle(screen, tap.button)) {
                        findings += fmt::format("{}: on {}, \"{}\" did nothing\n", device, screen, tap.button);
                    }
                }
            }
            remember(device, findings);
            std::string screens;
            for (const auto& [screen, taps] : sweep.outcomes()) screens += screen.substr(0, screen.find(' ')) + ' ';
            remember(device + "-screens", screens);
        });
        return recall(device);
    };
    // A failure noted before a launch would end that launch at once, so the findings wait for both.
    const std::string findings = sweepAs("rich", server.makeAccount({.residentFriends = true, .grant = richGrant()})) +
                                 sweepAs("new", server.makeAccount({.residentFriends = true}));
    std::istringstream lines(findings);
    for (std::string finding; std::getline(lines, finding);) ADD_FAILURE() << finding;
    const std::string reached = recall("rich-screens") + recall("new-screens");
    for (const char* screen : kFarScreens) {
        EXPECT_NE(reached.find(std::string(screen) + ' '), std::string::npos) << screen << " was not swept";
    }
}
