#include "Classes/model/master/ZqMstMobSkill.h"

#include <algorithm>

bool ZqMstMobSkill::init(const Json* json) {
    if (!json) return false;
    mobId = json->get("i");
    skillIds = jsonIds(json->get("l"));
    return true;
}

bool ZqMstMobSkill::checkSetSkill(int skillId) const {
    return skillIds.empty() || std::find(skillIds.begin(), skillIds.end(), skillId) != skillIds.end();
}
