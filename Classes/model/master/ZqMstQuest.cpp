#include "Classes/model/master/ZqMstQuest.h"

bool ZqMstQuest::init(const Json* json) {
    if (!json) return false;
    id = json->get("i");
    groupId = json->get("g");
    name = jsonText(json->get("n"));
    iconMobId = json->get("b");
    stamina = json->get("c");
    eValue = json->get("e");
    backgroundNo = json->get("p");
    entryItemId = json->get("mi");
    penaltyTurn = json->get("l");
    return true;
}
