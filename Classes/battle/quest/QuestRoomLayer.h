#pragma once

#include "Classes/battle/quest/QuestListScreen.h"
#include "Classes/model/ZqRecord.h"

class ZqObjRoom;

/// The co-op rooms that wait for players: all the public ones, or those of one quest, which a word can narrow down.
class QuestRoomLayer final : public QuestListScreen {
public:
    static QuestRoomLayer* create() { return createNode<QuestRoomLayer>(); }

    /// The query of ZqApiQuest::getRoom. Give it before the screen's enter transition.
    void setParam(const ValueMap& query) { query_ = query; }

    void onEnterTrasition(Callback done) override;

private:
    bool isPublicList() const { return query_.contains("mode"); }
    void addWordButton();
    void fetchRooms();
    void setRooms(const RefVector<ZqObjRoom>& rooms);
    void reloadRoomList(const RefVector<ZqObjRoom>& rooms);
    void addRow(ZqObjRoom* room, int index);

    ValueMap query_;
};
