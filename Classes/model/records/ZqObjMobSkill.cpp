#include "Classes/model/records/ZqObjMobSkill.h"

#include "Classes/model/ZqMaster.h"
#include "common/Growth.h"

RefPtr<ZqObjMobSkill> ZqObjMobSkill::make() {
    RefPtr<ZqObjMobSkill> slot = makeRef<ZqObjMobSkill>();
    slot->init();
    return slot;
}

void ZqObjMobSkill::init() {
    uniqId = 0;
    skillId = 0;
    level = 1;
    isSpecial = false;
    master = nullptr;
}

bool ZqObjMobSkill::init(const Json* json) {
    if (!json) return false;
    init();
    uniqId = json->get("x");
    skillId = json->get("i");
    level = json->get("v");
    return true;
}

ZqMstSkill* ZqObjMobSkill::setMaster() {
    master = ZqMaster::getInstance()->getSkillWithSID(skillId);
    return master.get();
}

int ZqObjMobSkill::getSpCost() const {
    return master ? common::skillSpCost(master->spCost, level) : 0;
}
