#pragma once

#include "Classes/model/records/ZqObjMob.h"
#include "Classes/net/ApiStatus.h"

/// The operations on the player's creatures, their skill slots and the units.
class ZqApiMob final {
public:
    ZqApiMob() = delete;

    /// Replaces ZqData's creatures.
    static void getMob(const ApiReply<>& callback);
    /// Adds their skill slots to the creatures, so it follows getMob.
    static void getSkill(const ApiReply<>& callback);
    /// Replaces ZqData's units, so it follows getMob.
    static void getUnit(const ApiReply<>& callback);
    /// Sets the members of unit 0 to 4 by their unique ids, in slot order.
    static void setUnit(int unit, const ValueVector& mobs, const ApiReply<>& callback);

    // These three hand back the creature that they were given, whatever the status.
    static void setSkill(ZqObjMob* mob, int skillId, const ApiReply<ZqObjMob*>& callback);
    /// Raises the slot's level.
    static void updateSkill(ZqObjMob* mob, int skillId, const ApiReply<ZqObjMob*>& callback);
    static void deleteSkill(ZqObjMob* mob, int skillId, const ApiReply<ZqObjMob*>& callback);

    /// `lock` is 1 to lock and 0 to unlock.
    static void setLock(const ZqObjMob* mob, int lock, const ApiReply<ZqObjMob*>& callback);
    /// Also removes the sold creatures from ZqData.
    static void sell(const RefVector<ZqObjMob>& mobs, const ApiReply<>& callback);
};
