/*
 * Creates, takes over and opens accounts. The calls `regist` and `restore` both end in
 * storeAccountCode; `check` later loads that stored code to open a session, and `start` logs in
 * with the session token. The operations that work without a session leave the token out.
 */
#include "Classes/net/ZqApiAuth.h"

#include "Classes/model/Zq.h"
#include "Classes/net/ApiRequest.h"

namespace {

constexpr std::size_t kAccountCodeLength = 32;

void storeAccountCode(const Json& root, const ApiReply<>& done) {
    const std::string code = root.getString("c");
    // A code of any other length, an empty one included, is refused before anything is written.
    if (code.size() != kAccountCodeLength) return done(ApiStatus::Refused);
    // Saving reports through a callback, so `done` is copied into it and the operation answers
    // only when the outcome of the write is known.
    ZqData::saveWithCode(code, [done](bool stored) { done(stored ? ApiStatus::Ok : ApiStatus::Refused); });
}

void applyLogin(const Json& root) {
    ZqData& data = *ZqData::getInstance();
    // An existing record is refilled instead of replaced, so pointers to it stay valid across a
    // second login.
    if (data.user) {
        data.user->init(root.get("u"));
    } else {
        data.user = ZqObjUser::make(root.get("u"));
    }
    // The game state outlives the title, and after a hand-over the history that it holds is another account's.
    data.mobHistory.clear();
    for (const int masterId : jsonIds(root.get("mh"))) data.addMobHistory(masterId);
    // Without a player ID in the reply, the earlier UPID stays and nothing is saved.
    if (const std::string playerId = root.getString("i"); !playerId.empty()) {
        data.UPID = Zq::toMoney(playerId);
        data.saveWithParam();
    }
}

}  // namespace

void ZqApiAuth::check(const ApiReply<>& callback, bool checkVersion) {
    ApiRequest::withoutToken("/auth/check")
        .with("code", ZqData::loadWithCode())
        .checkVersion(checkVersion)
        .send(callback, [](const Json& root) {
            // A handler passed to `send` takes the place of the default one, so the common blocks
            // must be applied here by hand.
            ApiRequest::applyCommonBlocks(root);
            ZqData::getInstance()->setInfos(root.get("f"));
        });
}

void ZqApiAuth::start(const ApiReply<RefPtr<ZqObjBonus>>& callback) {
    ApiRequest("/auth/start")
        .with("device_token", ZqData::getDeviceToken())
        .with("device", ApiRequest::kDeviceKind)
        .fetch(callback, [](const Json& root, const auto& done) {
            applyLogin(root);
            done(ApiStatus::Ok, ZqObjBonus::make(root.get("b")));
        });
}

void ZqApiAuth::regist(const std::string& name, const ApiReply<>& callback) {
    ApiRequest::withoutToken("/auth/regist").with("name", name).checkVersion(false).fetch(callback, storeAccountCode);
}

void ZqApiAuth::setCpass(const std::string& password, const ApiReply<>& callback) {
    ApiRequest("/setting/set_cpass").with("cpass", password).send(callback);
}

void ZqApiAuth::restore(const std::string& restoreId, const std::string& password, const ApiReply<>& callback) {
    ApiRequest::withoutToken("/auth/restore")
        .with("ckey", restoreId)
        .with("cpass", password)
        .checkVersion(false)
        .fetch(callback, storeAccountCode);
}
