#include "Classes/model/master/ZqMstSkillValue.h"

bool ZqMstSkillValue::init(const Json* json) {
    if (!json) return false;
    valueKind = json->get("i");
    target = json->get("k");
    element = json->get("t");
    value = json->get("v");
    turns = json->get("e");
    return true;
}

int ZqMstSkillValue::getType() const {
    if (isDamage()) return element;
    return valueKind == SkillKind::Heal ? Element::Heal : Element::None;
}
