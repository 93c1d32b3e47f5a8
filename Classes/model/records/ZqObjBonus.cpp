#include "Classes/model/records/ZqObjBonus.h"

bool ZqObjBonus::init(const Json* json) {
    if (!json) return false;
    dayCount = json->get("x");
    drops = ZqObjDrop::makeVector(json->get("b")).value_or(RefVector<ZqObjDrop>());
    return true;
}
