#pragma once

#include <functional>
#include <string>

#include "Classes/battle/BattleScene.h"
#include "tests/support/Player.h"

/// A player's hands on the battle screen. Each command waits for this device's turn, is given by touch, and returns
/// as soon as the panel has taken it; the action is then still to be played. The guide's talks are tapped away.
class Fighter final {
public:
    explicit Fighter(Player& player) : player_(player) {}

    /// Null outside a battle.
    BattleScene* battle() const;
    /// From the hub straight into a solo quest with the selected unit, past the quest screens. False when refused.
    bool startQuest(int questId);

    /// Waits for the command panel and returns whose turn it is; null when the battle is won or lost first.
    ZqObjMember* awaitTurn();
    /// Waits for that step, which must be one that lasts.
    void awaitStep(BattleStep step);

    /// Taps the enemy at that place in the wave.
    void aimAt(int place);
    void attack();
    /// The skill in that slot, from 0.
    void skill(int slot);
    /// A skill for one ally, and then the member at that place in the party.
    void skillOn(int slot, int place);
    /// The long press on the attack button.
    void special();

    /// Gives normal attacks until the condition holds at the start of a turn. False when the battle ends first.
    bool attackUntil(const std::function<bool(ZqObjMember& attacker)>& condition);
    /// Turns auto mode on through the menu, and gives the one command that may be open.
    void switchAutoOn();
    /// Both play on until the result scene or the game over.
    void autoUntilResult();
    void attackUntilResult();
    void awaitResult();

    /// The progress, the party and the enemies as text: equal texts mean equal battles.
    std::string describe() const;

    static Vec2 skillButton(int slot);

private:
    bool isOver() const;
    bool isPanelOpen() const;
    void waitThroughTalks(const std::string& what, const std::function<bool()>& condition);
    void expectCommandTaken();

    Player& player_;
};
