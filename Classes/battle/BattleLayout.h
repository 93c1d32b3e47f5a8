#pragma once

#include "Classes/ui/Widgets.h"

/// The z-orders of the battle scene's children. Alerts, the tutorial and the loading overlay lie as in the hub.
namespace BattleZ {
enum : int {
    Background = 5,
    WalkingBackground = 6,
    Enemies = 10,
    EffectOnEnemies = 11,
    Flash = 12,
    BottomFrame = 15,
    Commands = 20,
    AutoNotice = 21,
    Party = 30,
    EffectOnParty = 31,
    Caption = 55,
    LobbyButton = 60,
    Header = 90,
    HeaderItem = 91,
    Banner = 100,
    GameOver = 101,
    CommandPopUp = 130,
    Overlay = 150,
};
}  // namespace BattleZ

/// The tags of the battle scene's children.
namespace BattleTag {
enum : int {
    Background = 5,
    AutoNotice = 21,
    LobbyButton = 60,
    Header = 90,
    TurnNumber = 91,
    Banner = 100,
    GameOver = 101,
    CommandPopUp = 130,  ///< The skill detail or the choice of an ally.
    CreatureDetail = 150,
};
}  // namespace BattleTag

/// The tag and z-order of damage numbers and emotes, which a co-op turn sweeps away at its end.
constexpr int kFloatingTag = 100;

inline constexpr const char* kBattleSheet = "800/001.plist";
/// What hides the battle until its first turn, and the frame of the party's panel.
inline constexpr const char* kCoverPicture = "100/012.png";
inline constexpr const char* kPanelPicture = "100/020.png";

/// The pale gold lettering of the quest's names and the auto mode's notices.
inline TextStyle goldText(float size, int outlineWidth = 4) {
    return {.size = size, .color = {250, 240, 200}, .outline = {{90, 80, 20, 250}, outlineWidth}};
}

/// The caption of a wide row button.
inline TextStyle rowCaption() {
    return {.size = 38, .outline = {{60, 60, 30, 250}, 4}};
}

/// The black layer at the back of an overlay of the battle, which fades to `opacity`. It bears no tag.
inline LayerColor* addUnderlay(Node* overlay, int opacity) {
    LayerColor* underlay = overlay->addChild(LayerColor::create({0, 0, 0, 0}, overlay->getContentSize()), 0);
    underlay->runAction(act::fadeTo(0.2, opacity));
    return underlay;
}

/// Shows a modal screen that was made for the hub over the whole of the battle.
template <class Screen>
void showOverBattle(Node* scene, Screen* screen, int zOrder, int screenTag, float delay) {
    screen->busy = true;
    screen->setContentSize(designSize());
    screen->setPosition(0, 0);
    scene->addChild(screen, zOrder, screenTag)->onEnterTrasitionModal(delay);
}
