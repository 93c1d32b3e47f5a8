#pragma once

#include "Classes/battle/quest/QuestChoiceLayer.h"

/// Asks whether to make a co-op room for the selected quest or to join one.
class QuestMultiLayer final : public QuestChoiceLayer {
public:
    static QuestMultiLayer* create() { return createNode<QuestMultiLayer>(); }

    void onEnterTrasitionModal(float delay) override;

private:
    void checkMultiMake();
    void goMultiMake();
    void goMultiJoin();
};
