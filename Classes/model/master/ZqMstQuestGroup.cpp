#include "Classes/model/master/ZqMstQuestGroup.h"

bool ZqMstQuestGroup::init(const Json* json) {
    if (!json) return false;
    id = json->get("i");
    name = jsonText(json->get("n"));
    iconMobId = json->get("b");
    startTime = json->get("st");
    endTime = json->get("et");
    singleOnly = ZqInt(json->get("so")) == 1;
    isOpen = false;
    return true;
}
