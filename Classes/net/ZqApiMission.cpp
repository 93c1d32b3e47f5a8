/*
 * Fetches the missions and claims their rewards; both replies bring a mission list, which
 * replaceMissions stores.
 */
#include "Classes/net/ZqApiMission.h"

#include "Classes/net/ApiRequest.h"

namespace {

void replaceMissions(const Json& root) {
    const Json* missions = root.get("mi");
    // Without a list, the old missions and their count stay as they are. Otherwise the recount has
    // to follow the assignment.
    if (!missions) return;
    ZqData::getInstance()->missions = ZqObjMission::makeVector(missions);
    ZqData::getInstance()->resetMissionCleared();
}

}  // namespace

void ZqApiMission::getMission(const ApiReply<>& callback) {
    ApiRequest("/mission/get").send(callback, replaceMissions);
}

void ZqApiMission::clear(const ZqObjMission* mission, const ApiReply<>& callback) {
    ApiRequest("/mission/clear").with("gid", mission->groupId).send(callback, [](const Json& root) {
        ApiRequest::applyCommonBlocks(root);
        replaceMissions(root);
    });
}
