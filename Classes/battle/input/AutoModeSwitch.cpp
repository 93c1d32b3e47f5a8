/*
 * Shows whether auto mode is on and lets the player change it. The scene holds the state and the
 * switch keeps no copy: choose writes to the scene, then dimPresentChoice reads it back and fades
 * the button already in force.
 */
#include "Classes/battle/input/AutoModeSwitch.h"

#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/model/ZqSound.h"

AutoModeSwitch::AutoModeSwitch(BattleScene* scene, const Layout& layout) : scene_(scene) {
    setCascadeColorEnabled(true);
    addLabel(this, "- オートモード -", goldText(32), at::centre(0, layout.captionY).z(30));
    onButton_ = addBlueButton(
        this, "ON", [this] { choose(true); }, at::centre(-layout.buttonX, 0).z(31));
    offButton_ = addRedButton(
        this, "OFF", [this] { choose(false); }, at::centre(layout.buttonX, 0).z(31));
    onButton_->setScale(layout.buttonScale);
    offButton_->setScale(layout.buttonScale);
    dimPresentChoice();
}

void AutoModeSwitch::choose(bool on) {
    // Tapping the choice already in force makes no sound and leaves the scene alone.
    if (on == scene_->isAutoMode()) return;
    ZqSound::playSE(Se::Select);
    scene_->setAutoMode(on);
    dimPresentChoice();
}

void AutoModeSwitch::dimPresentChoice() {
    onButton_->setOpacity(scene_->isAutoMode() ? 100 : 255);
    offButton_->setOpacity(scene_->isAutoMode() ? 255 : 100);
}
