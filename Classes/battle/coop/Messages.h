#pragma once

#include "Classes/model/battle/AttackResult.h"
#include "Classes/model/battle/ZqObjMember.h"
#include "common/Envelope.h"

// The codes of the co-op messages (docs/coop.md), and the reading of what another player's device has written.

namespace Evt {
enum : int {
    AuthAccepted = common::kAuthAccepted,
    Join = 2,
    MemberList = 3,
    BattleStart = 4,
    NextTurn = 6,
    Continue = 7,
    GameOver = 8,
    Dropped = common::kPlayerDropped,
    TurnEnd = 50,
    TurnEndReceipt = 51,
};
}  // namespace Evt

namespace Act {
enum : int { Command = 1, MemberAttack = 2, EnemyAttack = 3, NextTurn = 6, Nothing = 9, EnemyPhaseReport = 40 };
}  // namespace Act

/// False for a member that no player could own. Any other is put at full strength, as all are before a battle.
bool admitMember(ZqObjMember& member);

/// Nothing unless it holds one HP for each enemy and each member. None rises above that fighter's maximum.
std::optional<AttackResult> readAttackResult(const Json* json, const RefVector<ZqObjEnemy>& wave,
                                             const RefVector<ZqObjMember>& party);
