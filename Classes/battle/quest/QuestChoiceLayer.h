#pragma once

#include "Classes/ui/MainLayers.h"

/// A modal choice between two cards, over a dial whose hands point at them. A tap anywhere else closes it.
class QuestChoiceLayer : public MainLayers {
public:
    void onEnter() override;

    using MainLayers::onExitTrasition;
    void onExitTrasition();

protected:
    struct Card {
        std::string picture;
        std::string caption;
        Outline outline;
        Callback choose;  ///< Runs after the busy guard and the select sound.
        float captionDepth = 55;
        bool enabled = true;
    };

    /// The whole enter transition.
    void showCards(const Card& left, const Card& right);
    /// Closes the choice, and lets the hub go on once it is gone.
    void closeThen(std::function<void(MainScene*)> goOn);

private:
    void addCard(const Card& card, float x);
};
