#pragma once

#include "Classes/Engine.h"

/// The z-orders that the hub, its screens and what they push over it agree on.
namespace z {
enum : int {
    // Children of the hub.
    Background = 1,
    Screen = 50,
    TopDecoration = 79,
    TitlePlate = 80,
    Title = 81,
    MenuBarBackground = 98,
    MenuBar = 99,
    Header = 100,
    Modal = 110,
    CutScene = 130,
    Detail = 150,
    Alert = 200,
    WebDialog = 210,
    Tutorial = 240,
    Loading = 250,
    BattleEntry = 260,

    // Children of a screen.
    Content = 10,
    TouchStrip = 70,
    BackMenu = 90,
    CornerButton = 102,
};
}  // namespace z

/// The tags by which the hub and its screens find nodes.
namespace tag {
enum : int {
    None = -1,
    Leaving = 0,  ///< Given to a node on its way out, so that the search that found it does not find it again.

    // Children of the hub.
    Background = 1,
    MenuBarBackground = 20,
    Screen = 50,
    Modal = 60,
    TitlePlate = 80,
    Title = 81,
    Header = 110,
    Loading = 250,

    // Children of a screen.
    Content = 10,  ///< Its list or grid.
};
}  // namespace tag

constexpr int kBackMenuTag = 90;
/// Children of a screen with this tag fade out when it leaves.
constexpr int kAutoFadeTag = 91;

constexpr float kHeaderHeight = 193;
constexpr float kMenuBarHeight = 120;

/// The size that every screen is laid out for.
Size designSize();
