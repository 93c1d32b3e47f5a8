#pragma once

#include "Classes/model/master/ZqMstGacha.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/model/records/ZqObjShop.h"
#include "Classes/net/ApiStatus.h"

/// The operations of the gacha and the shop.
class ZqApiShop final {
public:
    ZqApiShop() = delete;

    /// Hands back the creatures drawn, the rarest last.
    static void startGacha(const ZqMstGacha* gacha, int count, const ApiReply<RecordList<ZqObjMob>>& callback);
    /// The tutorial's trial draw: one creature to look at, not yet owned.
    static void PreGachaBegin(const ApiReply<RecordList<ZqObjMob>>& callback);
    /// Keeps the last trial draw.
    static void PreGachaCommit(const ApiReply<>& callback);
    static void buyStamina(const ApiReply<>& callback);
    /// Extends the creature box by `count` steps.
    static void extraBox(int count, const ApiReply<>& callback);
    /// Replaces ZqData's shop rows.
    static void getItem(const ApiReply<>& callback);
    static void buy(const ZqObjShop* row, const ApiReply<>& callback);
};
