#pragma once

#include "Classes/Engine.h"

/// The sparkles that scatter from a touch. It removes itself.
class TapEffect final : public Node {
public:
    static TapEffect* create(Vec2 position);

    void onEnter() override;

private:
    void addSparkle(int picture);
};
