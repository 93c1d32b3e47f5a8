#pragma once

#include "Classes/model/records/ZqObjInfo.h"
#include "Classes/net/ApiStatus.h"

/// The operations on notices.
class ZqApiInfo final {
public:
    ZqApiInfo() = delete;

    /// Replaces ZqData's notices.
    static void getInfo(const ApiReply<>& callback);
    /// Collects a notice's present. Hands the notice back unchanged, also with a refusal; null with LinkError.
    static void open(ZqObjInfo* info, const ApiReply<ZqObjInfo*>& callback);
};
