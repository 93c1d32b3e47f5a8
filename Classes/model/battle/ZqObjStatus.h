#pragma once

#include "Classes/model/battle/ZqObjStatusBuff.h"

class ZqMstSkillValue;

/// What every fighter has, friend or foe, and the arithmetic of the battle.
///
/// Damage and heals change only `workHp`, and only on the device that computes the action. Every device then commits
/// the outcome to `hp` while it replays the action, and adds the buffs itself.
class ZqObjStatus {
public:
    virtual ~ZqObjStatus() = default;

    void init();

    bool isAlive() const { return hp > 0; }
    float getHpRatio() const;

    /// The buffed attack before the class factor. Buffs hold a stat between half and three times its base.
    int _getAtk() const;
    int getAtk() const;
    int getMagicAtk() const;
    int getDef() const;
    int getMagicDef() const { return getDef(); }

    // The dead ignore these three. `level` is that of the skill slot.
    void setDamage(const ZqObjStatus* attacker, const ZqMstSkillValue* row, int level);
    void setHeal(int max, int percent, int level);
    /// Returns the buff if it was kept. A taunt takes `level` as the seat to attack.
    const ZqObjStatusBuff* addBuff(const ZqMstSkillValue* row, int level);
    const ZqObjStatusBuff* addBuff(ZqObjStatusBuff* buff, int level);

    /// Takes over the outcome of an action. Returns the HP lost, which is negative for a heal.
    int commitHp(int newHp);

    /// Ages the buffs by one turn.
    void checkExistBuffs();
    /// The change of turn.
    void resetStatus();

    ZqInt classType;  ///< A MobKind; 0 for an enemy.
    ZqInt maxHp;
    ZqInt maxSp;
    ZqInt element;
    ZqInt hp;
    ZqInt sp;
    ZqInt workHp;
    bool guest = false;  ///< The friend's creature that came along on a solo quest.
    RefVector<ZqObjStatusBuff> buffs;
    ZqInt atk;
    ZqInt def;

protected:
    /// Takes buffs whose amounts are settled already.
    void readBuffs(const Json* array);

private:
    int buffed(int base, int upKind, int downKind) const;
};
