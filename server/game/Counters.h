#pragma once

#include "server/game/Account.h"

/// The numbered counters that missions are judged on. The client raises most of them and the server keeps them.
namespace server::counter {

// The server alone writes these.
inline constexpr int kLogins = 1;
inline constexpr int kRank = 3;
inline constexpr int kFriends = 50;
/// A shop row's purchases of the day are counted under its id plus this.
inline constexpr int kShopOffset = 300;

inline constexpr int kTutorial = 90;
/// The tutorial's steps. The middle three are stored only together with what earns them.
enum TutorialStep { Registered = 1, BattleWon = 2, Fused = 3, TrialKept = 4, Finished = 5 };

/// Takes a value that a client has sent, as far as a client may set it. No counter goes down this way.
void acceptFromClient(Account& account, int key, int value);
/// On a new game day, puts the daily counters and missions back to nothing.
void turnDay(Account& account, int now);

}  // namespace server::counter
