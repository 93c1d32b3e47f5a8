#include "Classes/model/master/ZqMstMobEvo.h"

bool ZqMstMobEvo::init(const Json* json) {
    if (!json) return false;
    fromId = json->get("i");
    toId = json->get("ti");
    materialIds = jsonIds(json->get("e"));
    return true;
}
