#pragma once

#include "Classes/model/battle/ZqObjEnemy.h"

/// One wave of enemies. The dead keep their places in it.
class ZqObjStageEnemy final : public ZqRecordOf<ZqObjStageEnemy> {
public:
    /// From an array of enemies, or from a single one.
    bool init(const Json* json) override;
    ValueVector convertValue() const;

    void addEnemy(ZqObjEnemy* enemy);
    int countLiving() const;

    RefVector<ZqObjEnemy> enemies;
    ZqObjEnemy* boss = nullptr;  ///< The last boss among `enemies`, if any.
};
