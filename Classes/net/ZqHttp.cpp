/*
 * Carries one exchange from parameters to final status. On the way out postJSON attaches the
 * pending counters and makePostDataJSON passes the parameters through checksum, JSON and coding,
 * each step feeding the next. On the way back handleResponse runs checkResponse and then
 * checkStatus, and ends in the callback, an alert or the title. Token, counters, versions and
 * clock live in shared singletons, so what one reply leaves there affects the requests after it.
 */
#include "Classes/net/ZqHttp.h"

#include "Classes/model/JsonWriter.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqHooks.h"
#include "Classes/model/ZqTimer.h"
#include "common/Settings.h"
#include "common/Wire.h"
#include "platform/net/HttpClient.h"

using common::Settings;

namespace {

/// From this level of the server's on, this build must be replaced from the store.
constexpr int kObsoleteAppLevel = 3;

void showAlert(const std::string& title, const std::string& message, std::function<void()> onClose) {
    ZqHooks::get().showAlert(title, message, std::move(onClose));
}

void goToStoreAndTitle() {
    Zq::goAppStore();
    Zq::goTitleScene();
}

}  // namespace

void ZqHttp::postJSON(const std::string& path, ValueMap params, ApiCallback callback, bool checkVersion) {
    const ValueMap& pending = ZqDataStore::getInstance()->getPendingData();
    if (!pending.empty()) params["ds"] = pending;
    HttpClient::post(Settings::current().apiBaseUrl + path, makePostDataJSON(params),
                     [callback = std::move(callback), checkVersion](const HttpResponse& response) {
                         handleResponse(response, callback, checkVersion);
                     });
}

std::string ZqHttp::makePostDataJSON(const ValueMap& params) {
    return encodeCrypt(encodeJSON(addCheckSum(params)));
}

ValueMap ZqHttp::addCheckSum(ValueMap params) {
    // One reading of the clock serves both the signature and "xxt". Two readings could differ, and
    // the signature would then not belong to the time sent with it.
    const int time = Zq::getTimerNow();
    // Asking contains first keeps operator[] from adding an empty "token" to a request that has
    // none; such a request is signed with an empty string.
    const std::string token = params.contains("token") ? params["token"].asString() : std::string();
    params["xxm"] = common::requestSignature(Settings::current(), token, time);
    params["xxt"] = time;
    return params;
}

std::string ZqHttp::encodeJSON(const ValueMap& map) {
    return objectJSON(map);
}

std::string ZqHttp::encodeCrypt(const std::string& text) {
    return common::encodeRequest(Settings::current(), text);
}

std::string ZqHttp::decodeCrypt(const std::string& body) {
    return common::decodeResponse(Settings::current(), body);
}

std::unique_ptr<Json> ZqHttp::checkResponse(const HttpResponse& response) {
    // Both early returns come before any state is touched, so a failed exchange keeps the token
    // and the pending counters. checkStatus turns the null into LinkError.
    if (!response.succeeded) return nullptr;
    std::unique_ptr<Json> root = Json::parse(decodeCrypt(response.body));
    if (!root) return nullptr;

    if (const Json* token = root->get("xx")) ZqData::getInstance()->sessionToken = token->asString();
    const Json* counters = root->get("ds");
    ZqDataStore::getInstance()->setAllData(counters);
    // The flag tells whether the reply carried counters at all; setAllData above is called with
    // null when it did not.
    ZqDataStore::getInstance()->clearUpdateDate(counters != nullptr);
    return root;
}

// The first match decides, so maintenance hides a version difference, and newer data hides an
// obsolete app level.
ApiStatus ZqHttp::checkStatus(const Json* root, bool checkVersion) {
    const Json* block = root ? root->get("ss") : nullptr;
    if (!block) return ApiStatus::LinkError;
    const auto number = [block](const char* key) { return ZqInt(block->get(key)).getInt(); };

    ZqData& data = *ZqData::getInstance();
    if (number("m") == 1) return ApiStatus::Maintenance;
    if (checkVersion && number("r") > data.patchVersion) return ApiStatus::NewData;
    // With 4 stored and 5 in the reply, a checked request gives NewData and leaves the 4, while an
    // unchecked one stores the 5, so that later checked requests no longer stop here.
    if (const int rebootVersion = number("b"); rebootVersion > data.rebootVersion) {
        if (checkVersion) return ApiStatus::NewData;
        data.rebootVersion = rebootVersion;
        data.saveWithParam();
    }
    if (number("a") >= kObsoleteAppLevel) return ApiStatus::NewVersion;

    ZqTimer::getInstance()->setClock(number("t"));
    return root->getInt("stat", ApiStatus::SystemError);
}

void ZqHttp::handleResponse(const HttpResponse& response, const ApiCallback& callback, bool checkVersion) {
    // Shared because the link alert's closure must keep the root alive until the player closes it,
    // and a std::function needs a closure that can be copied.
    const std::shared_ptr<const Json> root = checkResponse(response);
    const ApiStatus status = checkStatus(root.get(), checkVersion);
    // Of the cases named here only LinkError still reaches the callback, once its alert is closed,
    // with a null root or one that lacks "ss". The others lead to the title, so a caller must not
    // count on its callback running.
    switch (status) {
        case ApiStatus::SystemError: return Zq::MakeErrorDialog(status, Zq::goTitleScene);
        case ApiStatus::LinkError:
            return showAlert("通信エラー",
                             "通信エラーが発生しました。\n通信状態を確認していただき\n再度接続をおためしください。",
                             [callback, status, root] { callback(status, root.get()); });
        case ApiStatus::Maintenance:
            return showAlert(
                "メンテナンス",
                "現在メンテナンス中です。\nメンテナンス情報につきましては\n公式ブログなどを\nご確認ください。",
                Zq::goTitleScene);
        case ApiStatus::NewData:
            return showAlert("アップデート", "更新データがあります。\n一度タイトルに戻ります。", Zq::goTitleScene);
        case ApiStatus::NewVersion:
            return showAlert("アップデート",
                             "最新バージョンがストアにて\n配信されています。\n\nバージョンアップを\n行ってください。",
                             goToStoreAndTitle);
        default: return callback(status, root.get());
    }
}
