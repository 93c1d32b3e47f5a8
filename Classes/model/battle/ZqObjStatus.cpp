/*
 * Holds the combat arithmetic that members and enemies share: buffed stats, damage, healing and
 * the life of buffs. Damage and healing change only workHp, the running result of an action; hp
 * follows through commitHp, and resetStatus sets workHp back to hp. Attack and defence are
 * computed afresh from atk, def and the buff list on each call, so adding or dropping a buff takes
 * effect at once.
 */
#include "Classes/model/battle/ZqObjStatus.h"

#include <algorithm>

#include "Classes/model/master/ZqMstMob.h"
#include "Classes/model/master/ZqMstSkillValue.h"
#include "common/Growth.h"

namespace {

constexpr float kLowestBuffed = 0.5f;
constexpr float kHighestBuffed = 3.0f;
constexpr float kDamageScale = 0.88f;
constexpr float kPhysicalLevelStep = 0.07f;
constexpr float kMagicLevelStep = 0.04f;
constexpr float kOwnAttackDivisor = 11;
constexpr float kShareAboveSoftCap = 0.3f;
constexpr int kLeastRandomDamage = 4;
constexpr int kMostRandomDamage = 39;
constexpr int kHealPointsPerLevel = 3;
constexpr int kBuffPointsPerLevel = 4;

struct ClassFactors {
    float physical = 1;
    float magic = 1;
};

ClassFactors classFactors(int classType) {
    switch (classType) {
        case MobKind::Attack: return {1.12f, 0.36f};
        case MobKind::Defence: return {1, 0.88f};
        case MobKind::Support: return {0.74f, 0.91f};
        case MobKind::Magic: return {0.49f, 1};
        default: return {};
    }
}

// A factor of 1 skips the float, which cannot hold every large int exactly.
int scaled(int value, float factor) {
    return factor == 1 ? value : common::truncate(static_cast<float>(value) * factor);
}

float share(int percent) {
    return static_cast<float>(percent) / 100;
}

bool beats(int element, int other) {
    return (element == Element::Fire && other == Element::Wood) ||
           (element == Element::Wood && other == Element::Water) ||
           (element == Element::Water && other == Element::Fire);
}

float elementFactor(int attack, int receiver) {
    if (beats(attack, receiver)) return 1.8f;
    if (beats(receiver, attack)) return 0.5f;
    // Light and Dark hurt each other doubly in both directions, unlike the three-way circle.
    const bool opposed = (attack == Element::Light && receiver == Element::Dark) ||
                         (attack == Element::Dark && receiver == Element::Light);
    return opposed ? 2.0f : 1.0f;
}

}  // namespace

void ZqObjStatus::init() {
    *this = ZqObjStatus();
}

float ZqObjStatus::getHpRatio() const {
    return static_cast<float>(hp) / static_cast<float>(maxHp);
}

int ZqObjStatus::buffed(int base, int upKind, int downKind) const {
    // Amounts can come from a file or a peer, so their sum must not overflow.
    double value = base;
    for (const ZqObjStatusBuff* buff : buffs) {
        if (buff->kind == upKind) value += buff->value;
        if (buff->kind == downKind) value -= buff->value;
    }
    // Keeps the result between half and three times the base: 1000 with 2500 added gives 3000, and
    // with 800 taken away 500.
    return std::min(std::max(common::truncate(value), scaled(base, kLowestBuffed)), scaled(base, kHighestBuffed));
}

int ZqObjStatus::_getAtk() const {
    return buffed(atk, BuffKind::AttackUp, BuffKind::AttackDown);
}

int ZqObjStatus::getAtk() const {
    return scaled(_getAtk(), classFactors(classType).physical);
}

int ZqObjStatus::getMagicAtk() const {
    return scaled(_getAtk(), classFactors(classType).magic);
}

int ZqObjStatus::getDef() const {
    return buffed(def, BuffKind::DefenceUp, BuffKind::DefenceDown);
}

void ZqObjStatus::setDamage(const ZqObjStatus* attacker, const ZqMstSkillValue* row, int level) {
    if (!isAlive()) return;
    const bool magic = row->valueKind == SkillKind::Magic;
    const double power = magic ? attacker->getMagicAtk() : attacker->getAtk();
    // Defence above the power counts as no damage here, though the later terms still add some.
    float damage = static_cast<float>(std::max(0.0, power - (magic ? getMagicDef() : getDef())));
    damage *= kDamageScale;
    damage *= elementFactor(row->element, element);

    float rate = share(row->value);
    // A physical row of 120 at level 5 gives 1.2 * 1.35 = 1.62; level 0 leaves the plain 1.2.
    if (level > 0) rate *= static_cast<float>(level) * (magic ? kMagicLevelStep : kPhysicalLevelStep) + 1;
    damage *= rate;

    // The receiver's own attack: the strong never get away unscathed.
    damage += static_cast<float>(_getAtk()) / kOwnAttackDivisor;

    const float softCap = static_cast<float>(maxHp) * 0.5f;
    // With 2000 maxHp the cap is 1000, so 1333 damage becomes about 1100.
    if (damage > softCap) damage = (damage - softCap) * kShareAboveSoftCap + softCap;

    // Added after the cap, so the random part is never softened.
    damage += static_cast<float>(Random::between(kLeastRandomDamage, kMostRandomDamage));
    workHp -= common::truncate(damage);
}

void ZqObjStatus::setHeal(int max, int percent, int level) {
    if (!isAlive()) return;
    // A value of 20 at level 1 restores 23 percent of max, and the result is cut off at max below.
    if (level > 0) percent += kHealPointsPerLevel * level;
    workHp += scaled(max, share(percent));
    if (workHp > max) workHp = max;
}

const ZqObjStatusBuff* ZqObjStatus::addBuff(const ZqMstSkillValue* row, int level) {
    if (!isAlive()) return nullptr;
    return addBuff(ZqObjStatusBuff::create(row->element, row->value, row->turns), level);
}

// Turns the buff's percentage into a fixed amount, taken from the unbuffed stat so that buffs do
// not compound. A value of 20 at level 5 is 20 + 4 * 5 = 40 percent, or 400 on an atk of 1000.
const ZqObjStatusBuff* ZqObjStatus::addBuff(ZqObjStatusBuff* buff, int level) {
    if (!buff || !buff->isKnownKind()) return nullptr;
    if (buff->kind == BuffKind::Taunt) {
        // For a taunt the level carries the seat that setAutoTarget aims at.
        buff->value = level;
    } else {
        const int percent = common::truncate(buff->value + 1.0 * kBuffPointsPerLevel * std::max(level, 0));
        const bool onAttack = buff->kind == BuffKind::AttackUp || buff->kind == BuffKind::AttackDown;
        buff->value = scaled(onAttack ? atk : def, share(percent));
    }
    buffs.emplace_back(buff);
    return buff;
}

int ZqObjStatus::commitHp(int newHp) {
    // Positive for a loss, negative for a gain: going from 500 to 380 gives 120. The double keeps
    // the difference from overflowing.
    const int lost = common::truncate(static_cast<double>(hp) - newHp);
    hp = newHp;
    return lost;
}

void ZqObjStatus::checkExistBuffs() {
    // Removal comes before the countdown, so a buff that drops to 0 turns still counts until the
    // next call.
    std::erase_if(buffs, [](const ZqObjStatusBuff* buff) { return buff->turns <= 0; });
    for (ZqObjStatusBuff* buff : buffs) buff->turns -= 1;
}

void ZqObjStatus::resetStatus() {
    checkExistBuffs();
    workHp = hp;
}

void ZqObjStatus::readBuffs(const Json* array) {
    for (const Json* object : jsonElements(array)) {
        RefPtr<ZqObjStatusBuff> buff = ZqObjStatusBuff::make(object);
        // Saved amounts are final already; passing them through addBuff would read them as
        // percentages again.
        if (buff && buff->isKnownKind()) buffs.push_back(buff);
    }
}
