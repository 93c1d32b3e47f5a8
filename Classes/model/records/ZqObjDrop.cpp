#include "Classes/model/records/ZqObjDrop.h"

bool ZqObjDrop::init(const Json* json) {
    if (!json) return false;
    kind = ZqInt(json->get("t"));
    id = json->get("k");
    amount = json->get("v");
    return true;
}

RefPtr<ZqObjDrop> ZqObjDrop::copy() const {
    RefPtr<ZqObjDrop> twin = makeRef<ZqObjDrop>();
    twin->kind = kind;
    twin->id = id;
    twin->amount = amount;
    return twin;
}
