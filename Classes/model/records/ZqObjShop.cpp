#include "Classes/model/records/ZqObjShop.h"

bool ZqObjShop::init(const Json* json) {
    if (!json) return false;
    id = json->get("i");
    reward = ZqObjDrop::make(json->get("r"));
    price = json->get("p");
    dailyLimit = json->get("l");
    limited = json->get("w");
    endTime = json->get("t");
    return true;
}
