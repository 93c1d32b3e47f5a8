#pragma once

#include <string>

#include "tests/support/Fighter.h"
#include "tests/support/Lockstep.h"

/// One of several devices that play together, in lock-step with the others. A round is a tenth of a second. A device
/// that has sent something makes a round trip to the battle server before it ends the round, and then all make one
/// before they begin the next. So every message takes one round at most, however slow the machine.
class CoopPlayer final {
public:
    CoopPlayer(Player& device, Lockstep& lockstep, int index);
    ~CoopPlayer();

    /// Plays on until all devices have come to this call. Each must make it equally often.
    void meet();
    /// Neither runs nor reports, with its connection open, until the others have come to their next `meet`.
    void freeze() { lockstep_.sitOut(number); }

    /// For messages that the device has sent by other means than the game, once the server has them.
    void announceNews() { lockstep_.announceNews(); }

    // From home. The rooms are those of a quest's list when one is named, and else the public ones.

    void confirmQuest(const std::string& group, const std::string& quest);
    void listRooms(const std::string& group = {}, const std::string& quest = {});
    /// Types into the word screen that the button opens.
    void enterWord(const std::string& button, const std::string& word);
    /// From the confirmation.
    void enterLobby();
    void join(const std::string& hostName);

    void awaitParty(int size);
    Vec2 iconOf(int place) const;
    /// The host's tap; returns on every device when the battle has begun.
    void startBattle();
    /// Closes the alert that ends a battle, and goes home.
    void leaveAfter(const std::string& alert);
    void leaveResults();

    /// A line for each action since the last call: who did what, and everybody's state after it.
    std::string takeRecord() { return std::exchange(record_, {}); }

    Player& player;
    Fighter fighter;
    const int number;

private:
    void beforeFrame();
    void hear(const std::string& logLine);
    void awaitRoundTrip();
    void recordAction();
    void reachHome();

    enum class Link { None, Authenticating, Open };

    Lockstep& lockstep_;
    Link link_ = Link::None;
    bool tripIsOut_ = false;
    bool hasSpoken_ = false;
    int newsHeard_ = 0;
    int frames_ = 0;
    BattleStep lastStep_ = BattleStep::Idle;
    std::string record_;
};
