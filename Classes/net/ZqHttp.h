#pragma once

#include <memory>
#include <string>

#include "Classes/Engine.h"
#include "Classes/net/ApiStatus.h"

namespace engine {
struct HttpResponse;
}

/// Takes the status and the reply's root, which may be null and lives only as long as the call.
using ApiCallback = ApiReply<const Json*>;

/// The transport under every server operation: it signs and codes the request, decodes the reply, takes over the
/// token, the counters and the clock, and deals with link, maintenance and version errors in one place.
class ZqHttp final {
public:
    ZqHttp() = delete;

    /// Posts to the API server, with the pending counters. With `checkVersion`, newer resources or data on the
    /// server send the player back to the title.
    static void postJSON(const std::string& path, ValueMap params, ApiCallback callback, bool checkVersion);

    /// A request body: signed, written as JSON, and coded.
    static std::string makePostDataJSON(const ValueMap& params);
    static ValueMap addCheckSum(ValueMap params);
    /// Compact JSON text.
    static std::string encodeJSON(const ValueMap& map);
    static std::string encodeCrypt(const std::string& text);
    static std::string decodeCrypt(const std::string& body);

    /// The root of a reply, or null. Takes over its session token and settles the pending counters.
    static std::unique_ptr<Json> checkResponse(const engine::HttpResponse& response);
    /// Reads the server-status block, and sets the clock when that lets the reply through.
    static ApiStatus checkStatus(const Json* root, bool checkVersion);
    /// What happens when an exchange ends: the two checks, then the callback or the alert.
    static void handleResponse(const engine::HttpResponse& response, const ApiCallback& callback, bool checkVersion);
};
