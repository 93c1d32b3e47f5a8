#pragma once

#include "Classes/battle/quest/QuestChoiceLayer.h"

enum class QuestMode;

/// The first step of every quest: alone or with others? The home screen pushes it at z::Modal.
class QuestModeLayer final : public QuestChoiceLayer {
public:
    static QuestModeLayer* create() { return createNode<QuestModeLayer>(); }

    void onEnterTrasitionModal(float delay) override;

private:
    void choose(QuestMode mode);
};
