#pragma once

#include <functional>
#include <string>

#include "Classes/Engine.h"
#include "platform/core/Files.h"

/// The helpers that every part of the client shares. Main thread only.
namespace Zq {

inline constexpr const char* kTextFont = "fonts/C4_GothicDeux_RE.TTF";
inline constexpr const char* kNumeralFont = "fonts/BMrizer.TTF";

// Time.

/// The device's time. Rules read the server clock instead.
int getTime();
/// The server clock.
int getTimerNow();
int getDayNow();
/// True while the game day is the one on which play began. If not, in the hub, an alert leads to the title.
bool checkDays();

// Text.

/// Not empty, and digits only.
bool isDigit(const std::string& text);
/// The number that the text's digits make, whatever stands between them.
int toNumeric(const std::string& text);
/// With digit grouping: "1,234,567".
std::string toMoney(const std::string& digits);
std::string toMoney(int amount);
/// A duration in its largest unit: "3日", "5時間", "12分", "40秒".
std::string toTimeString(int seconds, bool withHours);
/// A countdown: "01:00:01", "04:59".
std::string toTimeDigital(int seconds);

// Labels and scenes.

/// A label in the ordinary font, anchored at its left end, centre or right end as it is aligned.
Label* MakeTTF(const std::string& text, float size, Align align = Align::Center, Color color = kWhite);
/// The same in the numeral font.
Label* MakeNumTTF(const std::string& text, float size, Align align = Align::Center, Color color = kWhite);
void _TTFsetting(Label* label, Align align, Color color);
/// A new scene that holds the layer under tag 1, with dark masks at the sides where the screen is wider than the
/// design.
Scene* createScene(Node* layer);
/// Lays a scene of `createScene` out again for the visible size and the screen offset, after the window has changed
/// its shape: the layer at the offset, and the masks over the sides, or none where the screen has the design's size.
void fitScene(Scene* scene);
/// Where a touch is, in design coordinates.
Vec2 toVisiblePosition(const Touch& touch);
inline Rect toRect(Vec2 origin, float width, float height) {
    return {origin, {width, height}};
}
/// The blend of glows and flashes.
inline Blend MakeBlendFunc() {
    return Blend::Additive;
}
/// Runs the function once after a delay, as an action of the node: never once the node has left the scene.
ActionHandle SetTimeOut(Node* node, double seconds, std::function<void()> function);

// Navigation.

/// The system error alert, on the running scene.
void MakeErrorDialog(int code, std::function<void()> onClose = {});
/// The one way back to the start of the game. Replies to requests that are still out no longer call back.
void goTitleScene();
void goAppStore();
/// Forgets all that the model holds in memory, as the end of the process would.
void shutDown();

/// A TutorialNo.
int getTutorialNo();
/// Takes effect at once, and is kept in a file until the server has confirmed it.
void setTutorialNo(int number);
/// Reports an event to the attribution service; the tokens are in common::Settings. Revenue is in yen.
void adjustEventTrack(const std::string& token, int revenue);

// Codings; see common/Codings.h.

std::string MD5(const std::string& bytes);
std::string base64encode(const std::string& bytes);
std::string base64decode(const std::string& text);
/// Changes `bytes` in place, and returns a copy.
std::string XOR(std::string& bytes, int key);
std::string XOR(const std::string& bytes, const std::string& key);

// The client's private files: scrambled, owner-only, in the writable directory.

/// The writable directory, ending in "/".
std::string getResoucePath();
/// Queued for the writer (see engine::Files); `done` hears whether it reached the disk. On failure the old file stays.
void saveFile(const std::string& name, const std::string& text, Files::Saved done = {}, Files::Chain* chain = nullptr);
/// Empty when the file is missing or damaged.
std::string loadFile(const std::string& name);
void removeFile(const std::string& name, Files::Saved done = {}, Files::Chain* chain = nullptr);

}  // namespace Zq
