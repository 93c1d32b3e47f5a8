#pragma once

#include "Classes/Engine.h"

/// The guide and his speech balloon. It asks its owner for one line after another and types each out; a tap completes
/// the line, or asks for the next. An empty line leaves the last one showing. It swallows every touch.
class TalkLayer final : public Layer {
public:
    static TalkLayer* create() { return createNode<TalkLayer>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// The number of the line to ask for next.
    void setIndex(int index);
    /// Shows a line, and counts it.
    void nextTalk(const std::string& line);
    /// Null until the layer has entered.
    Sprite* getTalkChar() const { return talkChar; }
    /// Fades out and removes itself.
    void onExitTrasition();

    /// The script. Set it before the layer is added.
    std::function<std::string(TalkLayer*, int line)> textProvider;

private:
    void onTap();
    void askForLine();
    void typeCharacter();

    Sprite* talkChar = nullptr;
    Sprite* balloon = nullptr;
    Label* textLabel = nullptr;
    std::string text;
    int talkIndex = 0;
    /// How many bytes of `text` are shown.
    std::size_t cursor = 0;
    /// From the first line until the layer begins to leave.
    bool takesTaps_ = false;
};
