#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/journeys/Monkey.h"
#include "tests/support/Player.h"

/// Goes from home to every screen that a button leads to, and on each taps every button that it offers, one at a time,
/// coming back to that screen after each. Of each tap it notes what really happened: another screen, an alert, a
/// change on the screen or a request. Of the rows of a list, which are alike, it taps the first in view.
/// It answers every question with "いいえ" where it can, so it spends little; what asks nothing, such as a fusion, it
/// does.
class ButtonSweep final {
public:
    struct Outcome {
        std::string button;
        std::string what;
        bool didNothing = false;
        /// False for a disabled button, which is listed but left alone.
        bool tapped = true;
        engine::Vec2 point{};
        /// Why the game leaves the button idle in the state in which it was tapped, if it does.
        std::string excuse{};
    };
    /// Given the screen's heading, a button's name and where it is to be tapped, says why the button is meant to do
    /// nothing in the state that shows now, or gives "" where it must do something.
    using Excuse = std::function<std::string(const std::string& screen, const std::string& button, engine::Vec2 point)>;

    ButtonSweep(Player& player, TestServer& server, int seed, Excuse excuse = {})
        : player_(player), server_(server), monkey_(player, seed), excuse_(std::move(excuse)) {}

    /// From home, which must show.
    void sweep();

    /// Each screen swept, in order, with the outcome of each of its buttons.
    const std::vector<std::pair<std::string, std::vector<Outcome>>>& outcomes() const { return outcomes_; }
    /// Disabled buttons left out.
    int buttonsTapped() const;
    /// Screens that could not be reached again while they had buttons left, with the last button tapped.
    const std::vector<std::string>& unreachable() const { return unreachable_; }
    std::string table() const;

private:
    struct Button {
        std::string name;
        engine::Vec2 point;
        int alike = 1;
        bool disabled = false;
        /// For a row of pages, which are dragged rather than tapped: 1 to the next page, -1 to the one before.
        int swipe = 0;
        /// For a touch beside the window: the window must close on it.
        bool mustClose = false;
        /// For a grid: its icons in view.
        std::vector<engine::Vec2> others{};
    };
    using Path = std::vector<Button>;

    /// What a tap can change.
    struct Look {
        std::string scene;
        std::vector<std::string> screens;  ///< The game's screens on stage, front last.
        std::string alert;
        /// What each node that shows looks like.
        std::map<const engine::Node*, std::string> lines;
        /// What each is, wherever it is and however it looks: a node that comes and goes is another each time.
        std::map<const engine::Node*, std::string> kinds;
    };

    void sweepScreen(const Path& path);
    void visitWhatOpened(const std::string& screen, const Path& path);
    void watchIdleMotion(const std::string& heading);
    void awaitCalm();
    Outcome tapAndSee(const Button& button);
    Outcome tapAndSee(const Button& button, engine::Vec2 point);
    std::string describeChange(const Look& before, const Look& after, const std::set<const engine::Node*>& restless,
                               const std::set<std::string>& idleKinds) const;

    std::vector<Button> buttonsOf(const std::string& screen) const;
    std::string frontScreen() const;
    bool isOn(const std::string& screen) const;
    bool isHome() const;
    Look look() const;
    Look lookAtScreens() const;
    std::string headingOf(const std::string& screen) const;
    std::string keyOf(const std::string& screen) const;

    bool comeBackTo(const std::string& screen, const Path& path);
    bool reach(const Path& path);
    std::optional<engine::Vec2> findStep(const Button& step) const;
    void goHome();
    void closeAlerts();
    bool stepBack();
    void tapButton(const Button& button);
    void touch(const Button& button, engine::Vec2 point);

    Player& player_;
    TestServer& server_;
    Monkey monkey_;
    Excuse excuse_;
    std::set<std::string> swept_;
    /// For each screen, by its heading, the kinds of node that change by themselves.
    std::map<std::string, std::set<std::string>> idleKinds_;
    std::vector<std::pair<std::string, std::vector<Outcome>>> outcomes_;
    std::vector<std::string> unreachable_;
};
