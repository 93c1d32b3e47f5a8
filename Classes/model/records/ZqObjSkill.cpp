/*
 * Fills a stack from its JSON, then looks up its master row by skill ID.
 */
#include "Classes/model/records/ZqObjSkill.h"

#include "Classes/model/ZqMaster.h"

bool ZqObjSkill::init(const Json* json) {
    if (!json) return false;
    skillId = json->get("i");
    count = json->get("c");
    master = ZqMaster::getInstance()->getSkillWithSID(skillId);
    return true;
}
