#include "Classes/model/records/ZqObjFriend.h"

bool ZqObjFriend::init(const Json* json) {
    if (!json) return false;
    status = ZqInt(json->get("fs"));
    friendUniqId = jsonText(json->get("fu"));
    friendName = jsonText(json->get("fn"));
    friendRank = json->get("fr");
    friendTime = json->get("fe");
    ZqObjMob::init(json);
    setMaster();
    setSkill(json->get("ms"));
    return true;
}
