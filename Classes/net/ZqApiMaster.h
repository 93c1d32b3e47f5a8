#pragma once

#include "Classes/net/ApiStatus.h"

/// The downloads that fill ZqMaster, one for each table. A missing or empty table gives LinkError and keeps the old
/// one. The pictures that creatures, items, gachas and banners lack are queued in ZqResouce.
class ZqApiMaster final {
public:
    ZqApiMaster() = delete;

    static void getMob(const ApiReply<>& callback);
    static void getMobSkill(const ApiReply<>& callback);
    static void getMobEvo(const ApiReply<>& callback);
    static void getSkill(const ApiReply<>& callback);
    static void getItem(const ApiReply<>& callback);
    static void getQuest(const ApiReply<>& callback);
    static void getQuestGroup(const ApiReply<>& callback);
    /// There may be no event: that is Ok, and changes nothing.
    static void getQuestEvent(const ApiReply<>& callback);
    /// The gachas and the event banners.
    static void getGacha(const ApiReply<>& callback);
};
