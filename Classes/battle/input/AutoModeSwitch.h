#pragma once

#include "Classes/Engine.h"

class BattleScene;

/// The caption and the ON and OFF buttons of auto mode. Its position is the point between the buttons.
class AutoModeSwitch final : public Node {
public:
    struct Layout {
        float captionY;
        float buttonX;
        float buttonScale;
    };

    AutoModeSwitch(BattleScene* scene, const Layout& layout);

private:
    void choose(bool on);
    void dimPresentChoice();

    BattleScene* scene_;
    Node* onButton_;
    Node* offButton_;
};
