#include "Classes/model/records/ZqObjInfo.h"

bool ZqObjInfo::init(const Json* json) {
    if (!json) return false;
    id = json->get("i");
    title = jsonText(json->get("t"));
    pageId = jsonText(json->get("u"));
    reward = ZqObjDrop::make(json->get("r"));
    time = json->get("st");
    opened = ZqInt(json->get("o")) == 1;
    return true;
}
