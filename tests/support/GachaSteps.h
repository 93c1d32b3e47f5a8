#pragma once

class Player;

/// The gacha's draw, by touches.
namespace gachaSteps {

/// Waits for the cut-scene's prompt and swipes upwards.
void throwKey(Player& player);
/// Waits for the result grid and uncovers every creature, closing each detail screen that opens. The next tap ends the
/// cut-scene. Returns the number of detail screens.
int revealAll(Player& player);
/// A whole draw outside the tutorial, from the cut-scene's opening until it has closed.
void watchDraw(Player& player);

/// On the trial gacha's screen, with its talk showing or gone: draws, and goes on until the question is up.
void drawTrial(Player& player);
/// From the uncovered trial creature through the talk to the question: again after a "keep" that failed.
void reachTrialQuestion(Player& player);
// The two answers to the question.
void keepTrial(Player& player);
void redrawTrial(Player& player);

}  // namespace gachaSteps
