#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/Player.h"

class ZqObjMob;

/// Somebody who has finished the tutorial and plays on sensibly, by touches and with nothing but what they earn. They
/// read the game's state as a player reads the screen. Each step starts anywhere in the hub.
class Career final {
public:
    explicit Career(Player& player) : player_(player) {}

    // Income.
    void collectPresents();
    void claimMissions();
    /// Plays the quest in auto mode, after waiting for the stamina if need be. Returns whether it was won.
    bool playQuest(int questId, const std::string& guest);
    int questsPlayed() const { return questsPlayed_; }

    // Creatures.
    /// Puts the creature in that place of the selected unit.
    void field(int place, const ZqObjMob& creature);
    /// Fuses every spare egg into the creature, unless that is at its cap.
    void feed(const ZqObjMob& creature);
    bool canEvolve(const ZqObjMob& creature) const;
    void evolve(const ZqObjMob& creature);
    void breakLimit(const ZqObjMob& creature);
    void overClock(const ZqObjMob& creature, const ZqObjMob& material);
    void lock(const ZqObjMob& creature);
    void sell(const std::vector<ZqObjMob*>& creatures);

    // Skills.
    void makeSkill(int baseItem, int optionItem);
    /// Sets the skill in the first free slot, raises it with a second copy, and forgets the creature's first skill.
    void teach(const ZqObjMob& creature, int skillId);

    /// The first ten creatures that match and are neither locked nor in a unit.
    static std::vector<ZqObjMob*> spares(const std::function<bool(const ZqObjMob&)>& matches);

private:
    void openHome(const std::string& button);
    void restFor(int stamina);
    void start(const std::string& question);

    Player& player_;
    int questsPlayed_ = 0;
};
