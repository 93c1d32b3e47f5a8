#pragma once

#include "Classes/model/records/ZqObjMission.h"
#include "Classes/net/ApiStatus.h"

/// The operations on missions. Both replace ZqData's missions and recount the cleared ones.
class ZqApiMission final {
public:
    ZqApiMission() = delete;

    static void getMission(const ApiReply<>& callback);
    /// Claims a mission's reward.
    static void clear(const ZqObjMission* mission, const ApiReply<>& callback);
};
