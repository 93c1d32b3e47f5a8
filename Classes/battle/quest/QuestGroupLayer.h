#pragma once

#include <optional>

#include "Classes/battle/quest/QuestListScreen.h"
#include "Classes/model/master/ZqMstQuestGroup.h"

/// The groups of quests, on a normal and an event tab. In co-op, a first row leads to the public rooms.
class QuestGroupLayer final : public QuestListScreen {
public:
    static QuestGroupLayer* create() { return createNode<QuestGroupLayer>(); }

    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

private:
    void loadEvents();
    void addTabButton();
    void switchTab();

    void reloadScrollView();
    void announceNewGroup();
    void addGroupRow(ZqMstQuestGroup* group, int index);
    void updateEventRows();

    /// Refuses when the creature box has no room for a quest's drops.
    bool checkBoxSpace();
    void openPublicRooms();
    void openGroup(ZqMstQuestGroup* group);

    bool eventTab_ = false;
    std::optional<Vec2> savedOffset_;  ///< Where the list stood when the player went on from it.
    RecordList<ZqMstQuestGroup> groups_;
};
