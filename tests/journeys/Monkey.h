#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "tests/support/Player.h"

/// A finger with no plan and no patience. It mostly aims at what listens, and there at what it has touched least, so
/// it gets deep into the game. Its dice are its own: the same seed on the same game gives the same touches.
class Monkey final {
public:
    Monkey(Player& player, std::uint32_t seed) : player_(player), dice_(seed) {}

    /// Makes that many touches: taps, double taps, long presses and drags.
    void romp(int touches);
    /// Leaves whatever is open until home, with nothing over it, or the title shows. Gives up like any wait.
    void findWayOut();

    /// The classes of the game's layers that have been on stage.
    const std::set<std::string>& screensReached() const { return layerNames_; }

private:
    struct Target {
        engine::Node* node = nullptr;
        engine::Rect area;
        /// The same for the same button of the same screen, whenever it is shown.
        std::string name;
    };

    static std::vector<Target> targets();
    engine::Vec2 aim();
    engine::Vec2 pointIn(const engine::Rect& area);
    void touch(engine::Vec2 point);
    void doubleTap(engine::Vec2 point);
    void drag(engine::Vec2 from);
    void pause();
    void interrupt();
    void pass(double seconds);
    void noteScreens(const engine::Node& node);
    bool isOut() const;
    void stepOutwards();

    int roll(int sides) { return static_cast<int>(dice_() % static_cast<unsigned>(sides)); }
    bool oneIn(int times) { return roll(times) == 0; }

    Player& player_;
    std::mt19937 dice_;
    std::map<std::string, int> timesTouched_;
    std::set<std::type_index> layers_;
    std::set<std::string> layerNames_;
};
