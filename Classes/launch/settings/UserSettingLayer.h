#pragma once

#include "Classes/ui/MainLayers.h"
#include "Classes/ui/TextField.h"

/// The form that changes the player's name and the one-line message of their co-op rooms.
class UserSettingLayer final : public MainLayers {
public:
    static UserSettingLayer* create() { return createNode<UserSettingLayer>(); }

    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

    /// Hears the name and then the message once the player has confirmed them.
    std::function<void(const std::string&)> textCallback;

private:
    void addForm();
    void check();
    void save(const std::string& name, const std::string& message);

    EditBox* nameBox = nullptr;
    EditBox* messageBox = nullptr;
};
