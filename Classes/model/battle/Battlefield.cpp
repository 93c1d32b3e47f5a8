/*
 * Decides who acts on whom between the party and one wave, and works out the result. A resolve
 * call fills in the skill and target, passes effect rows through inDamage to applyRow, and lets
 * the units change their workHp; the committed hp is left alone, and collectHp returns the new
 * figures in place order. Targets and chosen moves are stored on the units themselves, so choosing
 * has to come before inDamage, which reads them back.
 */
#include "Classes/model/battle/Battlefield.h"

#include <algorithm>

namespace {

constexpr int kHighestDraw = 100;
/// An enemy turns to its special only while one of its side is this low.
constexpr float kTroubleRatio = 0.5f;
/// Auto mode spends no SP on an enemy that is nearly down.
constexpr float kWorthSkillRatio = 0.2f;
/// Heals and enemy moves count as coming from a slot of this level.
constexpr int kPlainLevel = 1;

/// Those whom one effect row can reach. `ally` is never null.
template <class Ally, class Opponent>
struct Reach {
    const RefVector<Ally>& allies;
    Ally* ally;
    const RefVector<Opponent>& opponents;
    Opponent* opponent;
};

// Damage aimed at the actor's own side and healing aimed at all opponents do nothing.
template <class Ally, class Opponent>
void applyRow(const ZqObjStatus& actor, const ZqMstSkillValue* row, int level, const Reach<Ally, Opponent>& reach) {
    // A null row is an ordinary case: getMoveRow gives null for an idle enemy, and a member's rows
    // arrive unchecked.
    if (!row || !(row->isDamage() || row->valueKind == SkillKind::Heal)) return;
    const auto heal = [row](ZqObjStatus* status) {
        if (!row->isDamage()) status->setHeal(status->maxHp, row->value, kPlainLevel);
    };
    switch (row->target) {
        case SkillTarget::OneAlly: heal(reach.ally); break;
        case SkillTarget::AllAllies:
            for (Ally* ally : reach.allies) heal(ally);
            break;
        case SkillTarget::AllOpponents:
            if (!row->isDamage()) break;
            for (Opponent* opponent : reach.opponents) opponent->setDamage(&actor, row, level);
            break;
        default:
            if (reach.opponent) reach.opponent->setDamage(&actor, row, level);
    }
}

template <class T>
int placeOf(const RefVector<T>& list, const T* wanted) {
    const auto found = std::find(list.begin(), list.end(), wanted);
    return found == list.end() ? ZqObjEnemy::kNoTarget : static_cast<int>(found - list.begin());
}

/// The dearest damaging skill with that target whose full price the member can pay; the first of equals.
ZqObjMobSkill* dearestAttack(const ZqObjMember& member, int target) {
    ZqObjMobSkill* best = nullptr;
    for (ZqObjMobSkill* slot : member.skills) {
        const ZqMstSkill* skill = slot->master;
        if (!skill || !skill->mainValue || !skill->mainValue->isDamage()) continue;
        if (skill->mainValue->target != target || member.sp < skill->spCost) continue;
        if (!best || skill->spCost > best->master->spCost) best = slot;
    }
    return best;
}

/// The first of the members with the lowest score.
template <class Score>
ZqObjMember* lowest(const std::vector<ZqObjMember*>& members, Score score) {
    // An empty list would leave nothing to dereference, so the caller has to rule that out first.
    return *std::ranges::min_element(members, {}, score);
}

}  // namespace

ZqObjEnemy* Battlefield::getAutoTarget(ZqObjMember& member) const {
    ZqObjEnemy* target = member.targetEnemy;
    // The target can be left over from an earlier wave, so being alive is not enough; it must also
    // stand in this one.
    if (target && target->isAlive() && placeOf(wave_.enemies, target) >= 0) return target;
    target = nullptr;
    // With nobody alive the loop ends on the last enemy; only an empty wave gives null.
    for (ZqObjEnemy* enemy : wave_.enemies) {
        target = enemy;
        if (enemy->isAlive()) break;
    }
    member.targetEnemy = target;
    return target;
}

// Reads member.targetEnemy as it stands and aims at nothing itself, so without a target no
// single-target skill is considered.
ZqObjMobSkill* Battlefield::chooseAutoSkill(const ZqObjMember& member) const {
    const int need = member.getNeedSpecPoint();
    if (need >= 1 && member.specPoint >= need) return member.specialSkill;
    ZqObjMobSkill* skill = wave_.countLiving() > 1 ? dearestAttack(member, SkillTarget::AllOpponents) : nullptr;
    // At 200 of 1000 HP the target is still worth a skill; at 199 it gets the normal attack.
    if (!skill && member.targetEnemy && member.targetEnemy->getHpRatio() >= kWorthSkillRatio) {
        skill = dearestAttack(member, SkillTarget::OneOpponent);
    }
    return skill ? skill : member.normalSkill.get();
}

AttackResult Battlefield::resolve(ZqObjMember& member) const {
    if (!member.currentSkill) member.currentSkill = member.normalSkill;
    // Called for its side effect: it stores the target in the member, where inDamage picks it up.
    getAutoTarget(member);
    if (const ZqMstSkill* skill = member.getCurrentMaster()) {
        inDamage(member, *member.currentSkill, skill->mainValue);
        inDamage(member, *member.currentSkill, skill->subValue);
    }
    return collectHp();
}

void Battlefield::inDamage(ZqObjMember& member, const ZqObjMobSkill& slot, const ZqMstSkillValue* row) const {
    applyRow(member, row, slot.level,
             Reach<ZqObjMember, ZqObjEnemy>{party_, member.getRecipient(), wave_.enemies, member.targetEnemy});
}

ZqObjMember* Battlefield::memberAt(int place) const {
    return place >= 0 && place < std::ssize(party_) ? party_[place].get() : nullptr;
}

ZqObjMember* Battlefield::livingMemberAt(int place) const {
    ZqObjMember* member = memberAt(place);
    return member && member->isAlive() ? member : nullptr;
}

void Battlefield::setAutoTarget(ZqObjEnemy& enemy) const {
    ZqObjMember* target = livingMemberAt(enemy.fixedTarget);
    for (const ZqObjStatusBuff* buff : enemy.buffs) {
        // A taunt's value is a seat counted from 1, so 3 means place 2; values outside the party
        // are skipped.
        if (buff->kind != BuffKind::Taunt || buff->value < 1 || buff->value > std::ssize(party_)) continue;
        // A taunt by somebody who has fallen still makes the enemy forget its fixed target.
        target = livingMemberAt(buff->value - 1);
        if (target) break;
    }
    if (!target) target = _getTarget(enemy);
    enemy.targetIndex = placeOf(party_, target);
}

ZqObjMember* Battlefield::_getTarget(const ZqObjEnemy& enemy) const {
    std::vector<ZqObjMember*> living;
    for (ZqObjMember* member : party_) {
        if (member->isAlive()) living.push_back(member);
    }
    if (living.empty()) return nullptr;
    switch (enemy.aiKind) {
        case EnemyAi::Random: return living[Random::between(0, static_cast<int>(living.size()) - 1)];
        case EnemyAi::LowestHp: return lowest(living, [](const ZqObjMember* member) { return member->hp.getInt(); });
        case EnemyAi::HighestAttack: {
            // Negating turns the lowest score into the highest attack; the double factor keeps the
            // negation from overflowing an int.
            ZqObjMember* strongest = lowest(living, [](const ZqObjMember* member) { return -1.0 * member->getAtk(); });
            return strongest->getAtk() > 0 ? strongest : nullptr;
        }
        case EnemyAi::LowestDefence: return lowest(living, [](const ZqObjMember* member) { return member->getDef(); });
        default: return nullptr;
    }
}

void Battlefield::considerSpecial(ZqObjEnemy& enemy) const {
    enemy.targetIndex = placeOf(wave_.enemies, &enemy);
    float lowestRatio = 1;
    for (const ZqObjEnemy* ally : wave_.enemies) {
        const float ratio = ally->getHpRatio();
        // Of allies at 0.5, 0.3 and 0.3 the second wins: half is low enough, and an equal ratio
        // does not replace an earlier one.
        if (!ally->isAlive() || ratio > kTroubleRatio || ratio >= lowestRatio) continue;
        lowestRatio = ratio;
        enemy.chosenSkillId = enemy.specialSkill->skillId;
        enemy.targetIndex = placeOf(wave_.enemies, ally);
    }
}

void Battlefield::chooseMove(ZqObjEnemy& enemy, int draw) const {
    // Clears last turn's choice, since a nonzero id below is taken to mean that the special was
    // chosen.
    enemy.chosenSkillId = 0;
    if (enemy.specialSkill && draw <= enemy.specialSkill->weight) considerSpecial(enemy);
    if (enemy.chosenSkillId != 0) return;
    ZqInt left(draw);
    // With weights 30 and 70, a draw of 30 takes the first move, and 31 leaves 1 and takes the
    // second. A draw beyond the sum of the weights keeps id 0, the normal attack.
    for (const ZqObjEnemySkill* move : enemy.skills) {
        if (left <= move->weight) {
            enemy.chosenSkillId = move->skillId;
            break;
        }
        left -= move->weight;
    }
    setAutoTarget(enemy);
}

AttackResult Battlefield::resolve(ZqObjEnemy& enemy) const {
    chooseMove(enemy, Random::between(0, kHighestDraw));
    inDamage(enemy, enemy.getMoveRow());
    return collectHp();
}

void Battlefield::inDamage(ZqObjEnemy& enemy, const ZqMstSkillValue* row) const {
    const int place = enemy.targetIndex;
    // The same index is read as a place in the wave and as a place in the party; the row's target
    // decides which one counts. Without a valid place the ally is the enemy itself, since applyRow
    // needs one.
    ZqObjEnemy* ally = place >= 0 && place < std::ssize(wave_.enemies) ? wave_.enemies[place].get() : &enemy;
    applyRow(enemy, row, kPlainLevel, Reach<ZqObjEnemy, ZqObjMember>{wave_.enemies, ally, party_, memberAt(place)});
}

AttackResult Battlefield::collectHp() const {
    AttackResult result;
    for (const ZqObjEnemy* enemy : wave_.enemies) result.enemyHp.push_back(enemy->workHp);
    for (const ZqObjMember* member : party_) result.memberHp.push_back(member->workHp);
    return result;
}
