#include "Classes/model/records/ZqObjMission.h"

bool ZqObjMission::init(const Json* json) {
    if (!json) return false;
    groupId = json->get("g");
    id = json->get("i");
    text = jsonText(json->get("t"));
    showProgress = jsonNumericText(json->get("c"));
    counterKey = json->get("k");
    target = json->get("v");
    reward = ZqObjDrop::make(json->get("r"));
    progress = 0;
    return true;
}
