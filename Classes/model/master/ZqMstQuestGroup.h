#pragma once

#include "Classes/model/ZqRecord.h"

/// One group of quests, normal or event.
class ZqMstQuestGroup final : public ZqRecordOf<ZqMstQuestGroup> {
public:
    bool init(const Json* json) override;

    ZqInt id;
    std::string name;
    ZqInt iconMobId;  ///< The species whose icon stands for it.
    ZqInt startTime;  ///< Of an event, on the server clock.
    ZqInt endTime;
    bool singleOnly = false;  ///< It cannot be played in a shared room.
    bool isOpen = false;      ///< Kept by the quest group page.
};
