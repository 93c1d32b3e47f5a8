#include "Classes/model/records/ZqObjMob.h"

#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "common/Growth.h"

RecordList<ZqObjMob> ZqObjMob::makeVector(const Json* array) {
    RecordList<ZqObjMob> mobs = ZqRecordOf::makeVector(array);
    for (const auto& mob : orEmpty(mobs)) mob->setMaster();
    return mobs;
}

RefPtr<ZqObjMob> ZqObjMob::createShadow(int masterId, int level) {
    RefPtr<ZqObjMob> shadow = makeRef<ZqObjMob>();
    shadow->masterId = masterId;
    shadow->level = level;
    shadow->setMaster();
    return shadow;
}

bool ZqObjMob::init(const Json* json) {
    if (!json) return false;
    uniqId = json->get("x");
    masterId = json->get("i");
    level = json->get("v");
    limitCount = json->get("mv");
    exp = json->get("e");
    specUpCount = json->get("c");
    lock = ZqInt(json->get("k"));
    master = nullptr;
    hp = 0;
    attack = 0;
    defence = 0;
    isNew = false;
    selected = false;
    return true;
}

void ZqObjMob::setMaster() {
    master = ZqMaster::getInstance()->getMobWithMID(masterId);
    if (!master) return;
    hp = common::creatureHp(master->hpBase, level, specUpCount);
    attack = common::creatureAttack(master->attackBase, level, specUpCount);
    defence = common::creatureDefence(master->defenceBase, level, specUpCount);
}

void ZqObjMob::setSkill(const Json* array) {
    if (!array) return;
    skills.clear();
    for (const Json* element : jsonElements(array)) addSkill(ZqObjMobSkill::make(element).get());
}

void ZqObjMob::addSkill(ZqObjMobSkill* skill) {
    if (!skill) return;
    skill->setMaster();
    skills.push_back(skill);
}

int ZqObjMob::getMaxLevel(int limitBreaks) {
    return common::levelCap(limitBreaks);
}

int ZqObjMob::getNextLimit() const {
    return common::limitBreakStop(limitCount);
}

int ZqObjMob::getNextLevel(int gain) const {
    if (!master) return level;
    return common::gainExp(master->growth, {level, exp}, gain, getMaxLevel()).level;
}

int ZqObjMob::getSp() const {
    return master ? common::creatureSp(master->spBase, level, specUpCount) : 0;
}

int ZqObjMob::getMaxLimit() const {
    return master ? common::maxLimitBreaks(master->rarity) : 0;
}

int ZqObjMob::getSavingExp() const {
    return master ? common::materialExp(master->growth, level, exp) : 0;
}

int ZqObjMob::getNextLevelExp() const {
    return master && level < getMaxLevel() ? common::expToNextLevel(master->growth, level) : 0;
}

int ZqObjMob::getUnit() const {
    for (int unit = 0; ZqData::getInstance()->getUnitWithIndex(unit); ++unit) {
        if (getUnitNo(unit) >= 0) return unit;
    }
    return -1;
}

int ZqObjMob::getUnitNo(int unit) const {
    for (int slot = 0; const ZqObjMob* mob = ZqData::getInstance()->getMobWithUnitNo(unit, slot); ++slot) {
        if (mob == this) return slot;
    }
    return -1;
}
