#pragma once

#include "Classes/model/battle/ZqObjEnemySkill.h"
#include "Classes/model/battle/ZqObjStatus.h"

class ZqMstSkill;

/// Whom an enemy goes for when nothing else decides it.
namespace EnemyAi {
enum : int { Random = 0, LowestHp = 1, HighestAttack = 2, LowestDefence = 3 };
}  // namespace EnemyAi

/// One enemy, with its moves and its turn counter. EnemyView shows it.
class ZqObjEnemy final : public ZqRecordOf<ZqObjEnemy>, public ZqObjStatus {
public:
    /// As the chosen skill, it stands for a turn in which the enemy does nothing.
    static constexpr int kIdleSkillId = 9999;
    static constexpr int kNoTarget = -1;

    bool init(const Json* json) override;
    /// What `init` reads. The SP is left out and comes back full.
    ValueMap convertValue() const;

    bool isBoss() const { return bossFlag > 0; }
    /// The chosen skill, or else the normal attack.
    const ZqMstSkill* getMySkill() const;
    /// The one effect row of that skill which enemies use; null when the move does nothing.
    const ZqMstSkillValue* getMoveRow() const;

    ZqInt group;    ///< Sent by the server; nothing reads it.
    ZqInt enemyNo;  ///< Co-op messages name the enemy by it.
    ZqInt masterId;
    std::string name;
    ZqInt turnInterval;  ///< The party's actions between two of its moves.
    ZqInt aiKind;        ///< An EnemyAi.
    RefVector<ZqObjEnemySkill> skills;
    RefPtr<ZqObjEnemySkill> specialSkill;  ///< For when its side is in trouble; may be null.
    ZqInt dropKind;                        ///< A DropKind, or 0.
    ZqInt bossFlag;
    int turnsLeft = 0;
    int targetIndex = kNoTarget;  ///< A place in the party; for the special, a place in the wave.
    int fixedTarget = kNoTarget;  ///< The place in the party that it attacks as long as that member lives.
    ZqInt chosenSkillId;
};
