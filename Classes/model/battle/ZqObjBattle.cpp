/*
 * Reads and writes how far a battle has come, under the same keys in both directions. A new
 * counter needs its key in both init and convertValue, or it is lost on the way.
 */
#include "Classes/model/battle/ZqObjBattle.h"

bool ZqObjBattle::init(const Json* json) {
    if (!json) return false;
    stageIndex = json->get("g");
    attackerIndex = json->get("r");
    turn = json->get("tr");
    dropItems = json->getInt("db");
    dropBox1 = json->getInt("d1");
    dropBox2 = json->getInt("d2");
    dropBox3 = json->getInt("d3");
    return true;
}

ValueMap ZqObjBattle::convertValue() const {
    return {{"g", stageIndex.asValue()},
            {"r", attackerIndex.asValue()},
            {"tr", turn.asValue()},
            {"db", dropItems},
            {"d1", dropBox1},
            {"d2", dropBox2},
            {"d3", dropBox3}};
}
