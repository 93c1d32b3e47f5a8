#include "Classes/model/records/ZqObjMarket.h"

bool ZqObjMarket::init(const Json* json) {
    if (!json) return false;
    listingId = jsonText(json->get("x"));
    itemId = json->get("i");
    count = json->get("c");
    listedCount = json->get("mc");
    price = json->get("m");
    sellerName = jsonText(json->get("n"));
    return true;
}
