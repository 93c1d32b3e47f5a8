#pragma once

#include "Classes/Engine.h"

class TalkLayer;

/// The first run: in a dark room the guide shows the terms, asks for a name, registers the player and tells the story.
class RegistScene final : public Layer {
public:
    static Scene* createScene();

    bool init() override;
    void onEnter() override;

private:
    void onStart();
    /// Does what goes with that line of the script, and gives its text.
    std::string playLine(TalkLayer* balloon, int line);
    void switchLightOn(TalkLayer* balloon);
    void showTerms();
    void askAgreement(TalkLayer* balloon);
    void askName(TalkLayer* balloon);
    void registerPlayer(const std::string& name, TalkLayer* balloon, Node* nameLayer);
};
