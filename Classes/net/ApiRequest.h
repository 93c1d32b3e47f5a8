#pragma once

#include <string>
#include <utility>

#include "Classes/model/ZqData.h"
#include "Classes/net/ZqHttp.h"

/// One request of a server operation, built up and then sent in one of three ways. It holds what all the ZqApi
/// classes share, so that each states only its path, its keys and what it makes of the reply.
class ApiRequest final {
public:
    /// How this platform names itself to the server.
    static constexpr int kDeviceKind = 2;

    /// With the session token, and the version check on.
    explicit ApiRequest(std::string path);
    static ApiRequest withoutToken(std::string path);

    ApiRequest& with(const std::string& key, Value value);
    ApiRequest& with(const std::string& key, const ZqInt& value) { return with(key, value.asValue()); }
    /// One field of each record, as a list.
    template <class T>
    ApiRequest& with(const std::string& key, const RefVector<T>& records, ZqInt T::*field) {
        ValueVector ids;
        for (const T* record : records) ids.push_back((record->*field).asValue());
        return with(key, std::move(ids));
    }
    ApiRequest& checkVersion(bool check);
    /// For a caller that is no screen: it hears the reply even after a return to the title.
    ApiRequest& outliveTitle();

    /// The usual `apply`: the reply's common blocks.
    static void applyCommonBlocks(const Json& root);
    static void applyNothing(const Json& /*root*/) {}

    /// For an operation without results: runs `apply` on success, then reports the status.
    void send(const ApiReply<>& callback, std::function<void(const Json& root)> apply = applyCommonBlocks);

    /// For one with results: on success `onSuccess(root, done)` must call `done`; any other status gets empty results.
    template <class Handler, class... Results>
    void fetch(const ApiReply<Results...>& callback, Handler onSuccess) {
        exchange(callback, [onSuccess = std::move(onSuccess)](ApiStatus status, const Json* root, const auto& done) {
            if (status.ok() && root) return onSuccess(*root, done);
            done(status, Results{}...);
        });
    }

    /// For one that reads refusals too: `onReply(status, root, done)` must call `done`. The root is null when the
    /// status is 500 or more.
    template <class Handler, class... Results>
    void exchange(const ApiReply<Results...>& callback, Handler onReply) {
        post([onReply = std::move(onReply), done = guarded(callback)](ApiStatus status, const Json* root) {
            onReply(status, status < ApiStatus::SystemError ? root : nullptr, done);
        });
    }

private:
    /// The reply is applied in any case, but a screen that the title has replaced is not called.
    template <class... Results>
    ApiReply<Results...> guarded(const ApiReply<Results...>& callback) const {
        const int titleReturns = ZqData::getInstance()->titleReturns;
        return [callback, titleReturns, always = outlivesTitle_](ApiStatus status, Results... results) {
            const bool wanted = always || titleReturns == ZqData::getInstance()->titleReturns;
            if (callback && wanted) callback(status, std::move(results)...);
        };
    }

    void post(ApiCallback callback);

    std::string path_;
    ValueMap params_;
    bool checkVersion_ = true;
    bool outlivesTitle_ = false;
};
