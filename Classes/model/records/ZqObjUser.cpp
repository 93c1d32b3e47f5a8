/*
 * Reads the player record from the server's JSON, and derives the stamina limit and the rank-up
 * experience from the rank.
 */
#include "Classes/model/records/ZqObjUser.h"

#include "common/Growth.h"

// Overwrites every field, so a login can refresh an existing record in place; a null `json` leaves
// the old values.
bool ZqObjUser::init(const Json* json) {
    if (!json) return false;
    uniqId = jsonText(json->get("i"));
    name = jsonText(json->get("n"));
    rank = json->get("r");
    rankExp = json->get("e");
    stamina = json->get("s");
    staminaTime = json->get("st");
    money = json->get("m");
    premium = json->get("p");
    questProgress = json->get("q");
    boxSize = json->get("mm");
    friendPoints = json->get("fp");
    message = jsonText(json->get("cm"));
    siText = jsonText(json->get("si"));
    restoreId = jsonText(json->get("ck"));
    restorePassword = jsonText(json->get("cp"));
    return true;
}

int ZqObjUser::getMaxStamina() const {
    return common::maxStamina(rank);
}

float ZqObjUser::getRankUpExp() const {
    return static_cast<float>(common::rankUpExp(rank));
}
