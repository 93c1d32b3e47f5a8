#pragma once

#include "Classes/model/ZqRecord.h"

/// Quests and quest groups from this id up belong to events. The others open with the player's quest progress.
inline constexpr int kFirstEventId = 1000;

/// One quest.
class ZqMstQuest final : public ZqRecordOf<ZqMstQuest> {
public:
    bool init(const Json* json) override;

    bool isEvent() const { return id >= kFirstEventId; }

    ZqInt id;
    ZqInt groupId;
    std::string name;
    ZqInt iconMobId;     ///< The species whose icon stands for it.
    ZqInt stamina;       ///< What it costs to start.
    ZqInt eValue;        ///< Sent by the server; nothing reads it.
    ZqInt backgroundNo;  ///< The picture in the folder "801".
    ZqInt entryItemId;   ///< One piece is spent to start; 0 for none.
    ZqInt penaltyTurn;   ///< The turn after which a penalty applies; 0 for none.
};
