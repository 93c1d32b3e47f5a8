#pragma once

#include "Classes/Engine.h"

namespace engine {
class EditBox;
}

/// Asks a new player for a name, checks it and has it confirmed. Its owner removes it.
class RegistNameLayer final : public Layer {
public:
    static RegistNameLayer* create() { return createNode<RegistNameLayer>(); }

    bool init() override;
    void onEnter() override;

    std::function<void(const std::string& name)> nameCallback;

private:
    void decide();

    EditBox* nameBox = nullptr;
};
