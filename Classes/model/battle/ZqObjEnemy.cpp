/*
 * Turns an enemy to and from its JSON form and looks up the skill it has chosen. The same init
 * reads a fresh enemy and one saved in mid-battle: the progress keys have defaults that amount to
 * an enemy at full HP that has not moved yet. getMoveRow builds on getMySkill and on the id that
 * Battlefield::chooseMove left in chosenSkillId.
 */
#include "Classes/model/battle/ZqObjEnemy.h"

#include "Classes/model/ZqMaster.h"
#include "Classes/model/battle/ConvertValues.h"

bool ZqObjEnemy::init(const Json* json) {
    if (!json) return false;
    group = json->get("g");
    enemyNo = json->get("o");
    masterId = json->get("i");
    aiKind = json->get("t");
    turnInterval = json->get("r");
    bossFlag = json->get("b");
    skills = ZqObjEnemySkill::makeVector(json->get("s")).value_or(RefVector<ZqObjEnemySkill>());
    specialSkill = ZqObjEnemySkill::make(json->get("s2"));
    dropKind = json->get("p");
    // A missing counter starts at the full interval, so turnInterval has to be read first.
    turnsLeft = json->getInt("mr", turnInterval);
    targetIndex = json->getInt("mt", kNoTarget);
    fixedTarget = json->getInt("ts", kNoTarget);
    chosenSkillId = json->getInt("ms");

    // Resets the whole status, so it must come before the stats and buffs are read.
    ZqObjStatus::init();
    maxHp = json->get("h");
    maxSp = json->get("sp");
    atk = json->get("a");
    def = json->get("d");
    hp = json->getInt("hp", maxHp);
    sp = maxSp;
    workHp = hp;
    readBuffs(json->get("eb"));

    const ZqMstMob* species = ZqMaster::getInstance()->getMobWithMID(masterId);
    // An unknown species does not fail the enemy; it only loses its element and name.
    element = species ? species->element.getInt() : Element::None;
    name = species ? species->name : "";
    return true;
}

ValueMap ZqObjEnemy::convertValue() const {
    ValueMap object{{"g", group.asValue()},
                    {"o", enemyNo.asValue()},
                    {"i", masterId.asValue()},
                    {"r", turnInterval.asValue()},
                    {"t", aiKind.asValue()},
                    {"b", bossFlag.asValue()},
                    {"p", dropKind.asValue()},
                    {"h", maxHp.asValue()},
                    {"sp", maxSp.asValue()},
                    {"a", atk.asValue()},
                    {"d", def.asValue()},
                    {"hp", hp.asValue()},
                    {"mr", turnsLeft},
                    {"mt", targetIndex},
                    {"ts", fixedTarget},
                    {"ms", chosenSkillId.asValue()},
                    {"s", convertValues(skills)},
                    {"eb", convertValues(buffs)}};
    if (specialSkill) object["s2"] = specialSkill->convertValue();
    return object;
}

const ZqMstSkill* ZqObjEnemy::getMySkill() const {
    const ZqMaster* master = ZqMaster::getInstance();
    const ZqMstSkill* chosen = master->getSkillWithSID(chosenSkillId);
    return chosen ? chosen : master->getSkillWithSID(0);
}

const ZqMstSkillValue* ZqObjEnemy::getMoveRow() const {
    const ZqMstSkill* skill = getMySkill();
    // The idle id is tested apart, because getMySkill falls back to skill 0 for an id without a
    // master row.
    return skill && chosenSkillId != kIdleSkillId ? skill->mainValue.get() : nullptr;
}
