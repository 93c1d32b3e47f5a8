#include "Classes/model/battle/AttackResult.h"

ValueMap AttackResult::convertValue() const {
    return {{"de", ValueVector(enemyHp.begin(), enemyHp.end())}, {"dm", ValueVector(memberHp.begin(), memberHp.end())}};
}
