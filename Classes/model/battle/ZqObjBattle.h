#pragma once

#include "Classes/model/ZqRecord.h"

/// How far a battle has come.
class ZqObjBattle final : public ZqRecordOf<ZqObjBattle> {
public:
    using ZqRecordOf::make;
    static RefPtr<ZqObjBattle> make() { return makeRef<ZqObjBattle>(); }

    bool init(const Json* json) override;
    ValueMap convertValue() const;

    ZqInt stageIndex;     ///< The wave that is on, from 0.
    ZqInt attackerIndex;  ///< The member whose turn it is, from 0.
    ZqInt turn;           ///< Counts members' actions; 0 until the first turn has begun.

    // What the enemies have dropped so far: gold and items, and the three grades of creature.
    int dropItems = 0;
    int dropBox1 = 0;
    int dropBox2 = 0;
    int dropBox3 = 0;
};
