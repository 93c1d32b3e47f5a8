#pragma once

#include "Classes/Engine.h"
#include "Classes/net/ApiStatus.h"

namespace engine {
class EditBox;
}

/// The title's form for moving an account onto this device with its hand-over ID and password.
class RestoreLayer final : public Layer {
public:
    static RestoreLayer* create() { return createNode<RestoreLayer>(); }

    bool init() override;
    void onEnter() override;
    void onExitTrasition();

private:
    void addFields();
    void decide();
    void refuse(const std::string& title, const std::string& message);
    void report(ApiStatus status);
    void goBack();

    /// While a request runs or the layer is closing.
    bool inputLocked = false;
    EditBox* idBox = nullptr;
    EditBox* passwordBox = nullptr;
};
