/*
 * Reads and writes one enemy move: a skill id and its weight in the draw.
 */
#include "Classes/model/battle/ZqObjEnemySkill.h"

bool ZqObjEnemySkill::init(const Json* json) {
    if (!json) return false;
    skillId = json->get("i");
    weight = json->get("p");
    return true;
}

ValueMap ZqObjEnemySkill::convertValue() const {
    return {{"i", skillId.asValue()}, {"p", weight.asValue()}};
}
