#pragma once

#include "Classes/ui/MainLayers.h"
#include "Classes/ui/TextField.h"

/// The modal screen that shows the player's hand-over ID and sets the password that goes with it, once.
class RestoreSettingLayer final : public MainLayers {
public:
    static RestoreSettingLayer* create() { return createNode<RestoreSettingLayer>(); }

    bool init() override { return Layer::init(); }
    void onEnter() override;
    void onEnterTrasitionModal(float delay) override;
    using MainLayers::onExitTrasition;
    void onExitTrasition();

private:
    void refreshDisplay();
    void addText(const std::string& text, const TextStyle& style, float y);
    void addPasswordForm();
    void decide();

    EditBox* editBox = nullptr;
};
