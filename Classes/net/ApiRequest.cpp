/*
 * Gathers the parameters of a request and posts them through ZqHttp. The setters return the
 * request itself, so that calls chain until a sending method ends the chain.
 */
#include "Classes/net/ApiRequest.h"

ApiRequest::ApiRequest(std::string path) : path_(std::move(path)) {
    params_["token"] = ZqData::getInstance()->sessionToken;
}

ApiRequest ApiRequest::withoutToken(std::string path) {
    ApiRequest request(std::move(path));
    // At this point the token is the only parameter, so clearing the map drops nothing else.
    request.params_.clear();
    return request;
}

ApiRequest& ApiRequest::with(const std::string& key, Value value) {
    params_[key] = std::move(value);
    return *this;
}

ApiRequest& ApiRequest::checkVersion(bool check) {
    checkVersion_ = check;
    return *this;
}

ApiRequest& ApiRequest::outliveTitle() {
    outlivesTitle_ = true;
    return *this;
}

void ApiRequest::applyCommonBlocks(const Json& root) {
    ZqData::getInstance()->updateAllData(&root);
}

void ApiRequest::send(const ApiReply<>& callback, std::function<void(const Json& root)> apply) {
    fetch(callback, [apply = std::move(apply)](const Json& root, const ApiReply<>& done) {
        apply(root);
        done(ApiStatus::Ok);
    });
}

void ApiRequest::post(ApiCallback callback) {
    // The parameters are moved out, so one request object serves for one sending.
    ZqHttp::postJSON(path_, std::move(params_), std::move(callback), checkVersion_);
}
