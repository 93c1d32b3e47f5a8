#include "Classes/model/records/ZqObjItem.h"

bool ZqObjItem::init(const Json* json) {
    if (!json) return false;
    itemId = json->get("i");
    count = json->get("c");
    return true;
}
