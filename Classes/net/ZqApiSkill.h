#pragma once

#include "Classes/model/records/ZqObjItem.h"
#include "Classes/model/records/ZqObjSkill.h"
#include "Classes/net/ApiStatus.h"

/// The operations on the player's stock of made skills.
class ZqApiSkill final {
public:
    ZqApiSkill() = delete;

    /// Replaces ZqData's skills.
    static void getSkill(const ApiReply<>& callback);
    /// Makes a skill from a base item and option items. Hands back its stack; null when the reply names none.
    static void make(const ZqObjItem* base, const RefVector<ZqObjItem>& items, const ApiReply<ZqObjSkill*>& callback);
};
