/*
 * Builds a wave from JSON through addEnemy, which also keeps boss in step with the list. An enemy
 * that cannot be made is left out, and JSON that is neither object nor array gives an empty wave.
 */
#include "Classes/model/battle/ZqObjStageEnemy.h"

#include <algorithm>

#include "Classes/model/battle/ConvertValues.h"

bool ZqObjStageEnemy::init(const Json* json) {
    if (!json) return false;
    // A reused wave must not keep a boss from its old list.
    boss = nullptr;
    enemies.clear();
    if (json->isObject()) addEnemy(ZqObjEnemy::make(json));
    if (json->isArray()) {
        for (const Json& object : *json) addEnemy(ZqObjEnemy::make(&object));
    }
    return true;
}

ValueVector ZqObjStageEnemy::convertValue() const {
    return convertValues(enemies);
}

void ZqObjStageEnemy::addEnemy(ZqObjEnemy* enemy) {
    if (!enemy) return;
    if (enemy->isBoss()) boss = enemy;
    enemies.emplace_back(enemy);
}

int ZqObjStageEnemy::countLiving() const {
    return static_cast<int>(std::ranges::count_if(enemies, [](const ZqObjEnemy* enemy) { return enemy->isAlive(); }));
}
