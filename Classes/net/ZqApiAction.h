#pragma once

#include "Classes/model/master/ZqMstMobEvo.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/net/ApiStatus.h"

/// The operations that make a creature grow. Each removes its materials from ZqData and hands back the owned creature,
/// updated in place. A refusal that names the creature hands it back too; any reply that does not gives NotFound.
class ZqApiAction final {
public:
    ZqApiAction() = delete;

    /// Fusion.
    static void startMix(const ZqObjMob* base, const RefVector<ZqObjMob>& materials,
                         const ApiReply<ZqObjMob*>& callback);
    /// Evolution. Hands back a shadow of the old species at level 1, then the creature.
    static void startEvo(const ZqObjMob* base, const ZqMstMobEvo* route, const RefVector<ZqObjMob>& materials,
                         const ApiReply<RefPtr<ZqObjMob>, ZqObjMob*>& callback);
    /// Limit break, by `count` steps.
    static void startUnlimit(const ZqObjMob* base, int count, const ApiReply<ZqObjMob*>& callback);
    /// Over-clock.
    static void startSpecUp(const ZqObjMob* base, ZqObjMob* material, const ApiReply<ZqObjMob*>& callback);
};
