/*
 * Fetches the notices into ZqData and collects their presents.
 */
#include "Classes/net/ZqApiInfo.h"

#include "Classes/net/ApiRequest.h"

void ZqApiInfo::getInfo(const ApiReply<>& callback) {
    ApiRequest("/info/get").send(callback, [](const Json& root) { ZqData::getInstance()->setInfos(root.get("f")); });
}

void ZqApiInfo::open(ZqObjInfo* info, const ApiReply<ZqObjInfo*>& callback) {
    ApiRequest("/info/open")
        .with("id", info->id)
        .exchange(callback, [info = RefPtr(info)](ApiStatus status, const Json* root, const auto& done) {
            if (status.ok()) ZqData::getInstance()->updateAllData(root);
            done(status, root ? info.get() : nullptr);
        });
}
