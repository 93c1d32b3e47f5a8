/*
 * Builds a party member from a creature or from JSON, and keeps its skill choice, SP and defence
 * during a battle. Both public ways in clear the object, run initStatus for the species, the
 * maximums and full strength, then fill the slots and call initSkill. Values saved in mid-battle
 * must be read after initStatus, which would otherwise overwrite the HP and SP and empty the
 * buffs.
 */
#include "Classes/model/battle/ZqObjMember.h"

#include <algorithm>

#include "Classes/model/battle/ConvertValues.h"
#include "common/Growth.h"

namespace {

constexpr float kBattleHpFactor = 1.13f;
constexpr float kSpRegainShare = 0.07f;
constexpr double kDefenceLostPerTurn = 1000;

RefPtr<ZqObjMobSkill> makeSlot(int skillId, int level) {
    RefPtr<ZqObjMobSkill> slot = ZqObjMobSkill::make();
    slot->skillId = skillId;
    slot->level = level;
    return slot;
}

}  // namespace

ZqObjMember* ZqObjMember::create(const ZqObjMob* mob) {
    auto* member = makeAutoreleased<ZqObjMember>();
    return member->init(mob) ? member : nullptr;
}

RefVector<ZqObjMember> ZqObjMember::makeSeated(const Json* array) {
    RefVector<ZqObjMember> party;
    int place = 0;
    for (const Json* object : jsonElements(array)) {
        // Counted before the element is tried: if the second of three fails, the others sit at 1
        // and 3.
        ++place;
        if (RefPtr<ZqObjMember> member = make(object)) {
            member->seat = place;
            party.push_back(member);
        }
    }
    return party;
}

void ZqObjMember::init() {
    *this = ZqObjMember();
}

bool ZqObjMember::init(const ZqObjMob* mob) {
    if (!mob) return false;
    init();
    uniqId = mob->uniqId;
    masterId = mob->masterId;
    level = mob->level;
    limitCount = mob->limitCount;
    specUpCount = mob->specUpCount;
    if (!initStatus()) return false;
    // The member gets slots of its own instead of sharing the creature's.
    for (const ZqObjMobSkill* slot : mob->skills) skills.push_back(makeSlot(slot->skillId, slot->level));
    initSkill();
    return true;
}

bool ZqObjMember::init(const Json* json) {
    init();
    if (!ZqObjMob::init(json) || !initStatus()) return false;
    hp = json->getInt("hp", maxHp);
    sp = json->getInt("sp", maxSp);
    workHp = hp;
    specPoint = json->getInt("mc");
    guest = json->getInt("ge") == 1;
    skills = ZqObjMobSkill::makeVector(json->get("ms")).value_or(RefVector<ZqObjMobSkill>());
    initSkill();
    readBuffs(json->get("mb"));
    ownerId = json->getString("ox");
    ownerName = json->getString("on");
    seat = json->getInt("xxx");
    return true;
}

bool ZqObjMember::initStatus() {
    setMaster();
    if (!master) return false;
    classType = master->kind;
    // Must be set before setReborn, which fills hp and sp from the maximums.
    maxHp = static_cast<float>(ZqObjMob::hp) * kBattleHpFactor;
    maxSp = getSp();
    setReborn();
    active = true;
    return true;
}

void ZqObjMember::initSkill() {
    normalSkill = ZqObjMobSkill::make();
    if (master->specialSkillId <= 0) return;
    specialSkill = makeSlot(master->specialSkillId, 1);
    specialSkill->isSpecial = true;
}

ValueMap ZqObjMember::convertValue() const {
    ValueVector slots;
    for (const ZqObjMobSkill* slot : skills) {
        slots.emplace_back(ValueMap{{"i", slot->skillId.asValue()}, {"v", slot->level.asValue()}});
    }
    return {{"x", uniqId.asValue()},
            {"i", masterId.asValue()},
            {"v", level.asValue()},
            {"mv", limitCount.asValue()},
            {"c", specUpCount.asValue()},
            {"ox", ownerId},
            {"on", ownerName},
            {"hp", hp.asValue()},
            {"sp", sp.asValue()},
            {"mc", specPoint.asValue()},
            {"xxx", seat},
            {"ge", guest ? 1 : 0},
            {"ms", slots},
            {"mb", convertValues(buffs)}};
}

void ZqObjMember::setMySkillIndex(int index) {
    currentSkill = normalSkill;
    if (index == kSpecialIndex && specialSkill) currentSkill = specialSkill;
    // Index 1 is skills[0]; an index past the last slot leaves the normal attack set above.
    if (index >= 1 && index < kSpecialIndex && index <= std::ssize(skills)) currentSkill = skills[index - 1];
}

int ZqObjMember::getMySkillIndex() const {
    const ZqObjMobSkill* chosen = currentSkill;
    // Without the null test, no choice and no special would compare equal and read as the special.
    if (chosen && chosen == specialSkill) return kSpecialIndex;
    const auto slot = std::find(skills.begin(), skills.end(), chosen);
    return slot == skills.end() ? 0 : static_cast<int>(slot - skills.begin()) + 1;
}

int ZqObjMember::getNeedSpecPoint() const {
    return specialSkill && specialSkill->master ? specialSkill->master->spCost.getInt() : 0;
}

float ZqObjMember::getSpecPercent() const {
    const int need = getNeedSpecPoint();
    // Avoids dividing by zero when there is no special.
    if (need == 0) return specPoint > 0 ? 100 : 0;
    return static_cast<float>(specPoint) / static_cast<float>(need) * 100;
}

void ZqObjMember::paySp(const ZqObjMobSkill& skill) {
    // The master row's spCost decides whether the skill is free, while getSpCost sets what is
    // charged; the slot must have a master row.
    if (skill.master->spCost < 1) {
        // Gives back 7 percent of the maximum, but at least 1: a maxSp of 200 gives 14, and one of
        // 10 gives 1.
        sp += std::max(1, common::truncate(static_cast<float>(maxSp) * kSpRegainShare));
        if (sp > maxSp) sp = maxSp;
    } else {
        sp -= skill.getSpCost();
        if (sp < 0) sp = 0;
    }
}

void ZqObjMember::turnOutPenalty(int turns) {
    // Works from defence and not from def, so repeated calls do not add up: 2500 becomes 1500 for
    // one turn and 0 for three.
    def = std::max(0, common::truncate(defence - kDefenceLostPerTurn * turns));
}

// Also undoes turnOutPenalty, as def is taken afresh from the creature.
void ZqObjMember::setReborn() {
    element = master->element;
    hp = maxHp;
    sp = maxSp;
    atk = attack;
    def = defence;
    workHp = hp;
    buffs.clear();
}
