#pragma once

#include "Classes/battle/result/ResultPage.h"
#include "Classes/model/records/ZqObjDrop.h"

/// The first page of the results: experience, a new rank, and the treasure boxes, which open one to a tap.
class ResultQuest final : public ResultPage {
public:
    static ResultQuest* create() { return createNode<ResultQuest>(); }

    void onExitTrasition();

private:
    struct Box {
        Sprite* sprite;
        RefPtr<ZqObjDrop> drop;
    };

    void build() override;
    void onTap() override;

    /// A label that is hidden at first, and fades with the page.
    Label* addText(const std::string& text, const TextStyle& style, const Place& place);
    /// Adds a caption and its number, and returns the action that slides them in.
    Action addTally(const std::string& caption, float depth, Label*& number);
    void addBoxes();

    void countUpExp();
    void checkRankUp();
    void finishEntry();
    void openBox(const Box& box);
    void showDrop(const Box& box);
    void addGold(int amount);

    Label* expLabel_ = nullptr;
    Label* goldLabel_ = nullptr;
    float shownExp_ = 0;
    int shownGold_ = 0;
    size_t openedBoxes_ = 0;
    std::vector<Box> boxes_;
};
