#include "Classes/model/battle/ZqObjStatusBuff.h"

ZqObjStatusBuff* ZqObjStatusBuff::create(int kind, int value, int turns) {
    auto* buff = makeAutoreleased<ZqObjStatusBuff>();
    buff->kind = kind;
    buff->value = value;
    buff->turns = turns;
    return buff;
}

bool ZqObjStatusBuff::init(const Json* json) {
    if (!json) return false;
    kind = json->getInt("k");
    value = json->get("v");
    turns = json->get("e");
    return true;
}

ValueMap ZqObjStatusBuff::convertValue() const {
    return {{"k", kind}, {"v", value.asValue()}, {"e", turns.asValue()}};
}
