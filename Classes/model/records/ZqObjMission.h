#pragma once

#include "Classes/model/ZqRecord.h"
#include "Classes/model/records/ZqObjDrop.h"

/// One mission.
class ZqObjMission final : public ZqRecordOf<ZqObjMission> {
public:
    bool init(const Json* json) override;

    bool isCleared() const { return progress >= target; }

    ZqInt groupId;  ///< Names the mission when its reward is claimed.
    ZqInt id;
    std::string text;
    ZqInt showProgress;  ///< Above 0: its row shows the progress.
    ZqInt counterKey;    ///< The ZqDataStore counter that measures it.
    ZqInt target;
    RefPtr<ZqObjDrop> reward;  ///< May be null.
    ZqInt progress;            ///< Set by ZqData::resetMissionCleared.
};
