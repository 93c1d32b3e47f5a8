#pragma once

#include "Classes/model/records/ZqObjMob.h"

class ZqMstQuest;

/// The quest that a battle is fought for, and who owns it. The server makes co-op rooms, the client solo ones.
class ZqObjRoom final : public ZqRecordOf<ZqObjRoom> {
public:
    /// A room that has no owner yet; null for no quest.
    static RefPtr<ZqObjRoom> makeWithQuest(const ZqMstQuest* quest);

    bool init(const Json* json) override;
    ValueMap convertValue() const;

    std::string roomId = "0";
    Value roomNote = "0";  ///< A text or a number, which the room list shows.
    ZqInt questId;
    std::string questName;
    std::string groupName;
    ZqInt questMobId;  ///< The species whose icon stands for the quest.
    ZqInt turnLimit;   ///< After this turn the party's defence falls; 0 for none.
    ZqInt bgNo;
    std::string ownerId = "0";
    std::string ownerName;
    RefPtr<ZqObjMob> leader;  ///< The owner's creature, for the room list; may be null.
};
