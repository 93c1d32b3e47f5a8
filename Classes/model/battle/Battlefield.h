#pragma once

#include "Classes/model/battle/AttackResult.h"
#include "Classes/model/battle/ZqObjMember.h"
#include "Classes/model/battle/ZqObjStageEnemy.h"

/// The party facing one wave, and the rules of who does what to whom. It is a view: make one where it is needed.
/// Buffs are not applied here but by the replay, since every device has to add them.
class Battlefield final {
public:
    Battlefield(const RefVector<ZqObjMember>& party, const ZqObjStageEnemy& wave) : party_(party), wave_(wave) {}

    /// Keeps the member's target if that still stands in this wave, and else aims at the first enemy alive.
    ZqObjEnemy* getAutoTarget(ZqObjMember& member) const;
    /// What auto mode does: the special, else the dearest attack that is worth its SP, else the normal attack.
    ZqObjMobSkill* chooseAutoSkill(const ZqObjMember& member) const;
    /// Works out the member's command. What the command lacks becomes the normal attack and the automatic target.
    AttackResult resolve(ZqObjMember& member) const;

    /// Aims the enemy: at whoever taunts it, else at its fixed target, else as its kind of AI wants.
    void setAutoTarget(ZqObjEnemy& enemy) const;
    /// Chooses the enemy's move and target from one draw of 0 to 100.
    void chooseMove(ZqObjEnemy& enemy, int draw) const;
    /// Draws a move for the enemy and works it out.
    AttackResult resolve(ZqObjEnemy& enemy) const;

    /// Null when that place is not in the party.
    ZqObjMember* memberAt(int place) const;

private:
    ZqObjMember* livingMemberAt(int place) const;
    ZqObjMember* _getTarget(const ZqObjEnemy& enemy) const;
    void considerSpecial(ZqObjEnemy& enemy) const;
    void inDamage(ZqObjMember& member, const ZqObjMobSkill& slot, const ZqMstSkillValue* row) const;
    void inDamage(ZqObjEnemy& enemy, const ZqMstSkillValue* row) const;
    AttackResult collectHp() const;

    const RefVector<ZqObjMember>& party_;
    const ZqObjStageEnemy& wave_;
};
