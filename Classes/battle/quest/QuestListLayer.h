#pragma once

#include "Classes/battle/quest/QuestListScreen.h"
#include "Classes/model/master/ZqMstQuestGroup.h"

class ZqMstQuest;

/// The quests of one group that the player has reached.
class QuestListLayer final : public QuestListScreen {
public:
    static QuestListLayer* create() { return createNode<QuestListLayer>(); }

    /// Call it before the screen's enter transition.
    void setGroup(ZqMstQuestGroup* group) { group_ = group; }

    void onEnterTrasition(Callback done) override;

private:
    void addRow(ZqMstQuest* quest, int index);
    void select(ZqMstQuest* quest);
    void checkSingleQuest();

    RefPtr<ZqMstQuestGroup> group_;
};
