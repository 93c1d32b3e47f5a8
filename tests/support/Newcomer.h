#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/Player.h"

/// Somebody who has never played. They look at the screen and do what it asks, so they carry the tutorial on from
/// wherever it stands: after a restart, an error, or in the middle of a battle.
class Newcomer final {
public:
    explicit Newcomer(Player& player);

    /// Makes one move after another until the condition holds between two of them.
    void carryOnUntil(const std::string& what, const std::function<bool()>& condition);

    /// Runs when a move of another kind than the last comes up, before it is made. It may let time pass.
    std::function<void(const std::string& move)> onNewMove;
    /// How many trial creatures are still to be turned down.
    int redraws = 1;

private:
    struct Move {
        std::string name;
        Query cue;
        std::function<void()> make;
    };

    std::vector<Move> movesOverScreens();
    std::vector<Move> movesInTheHub();
    void answerAlert();
    void enterName();
    void leaveHome();
    void pickMaterial();
    void tapIfShown(const Query& query);

    Player& player_;
    /// The first whose cue shows is made, so what covers a screen comes before it.
    std::vector<Move> moves_;
    std::string lastMove_;
};
