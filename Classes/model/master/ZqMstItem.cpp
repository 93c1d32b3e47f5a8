#include "Classes/model/master/ZqMstItem.h"

bool ZqMstItem::init(const Json* json) {
    if (!json) return false;
    id = json->get("i");
    name = jsonText(json->get("n"));
    rarity = jsonNumericText(json->get("r"));
    itemKind = jsonNumericText(json->get("t"));
    description = jsonText(json->get("f"));
    return true;
}
