#pragma once

#include <string>
#include <string_view>

#include "common/Settings.h"

/// How client and server code and sign what passes between them.
namespace common {

// JSON text to HTTP body and back. A damaged body decodes to something that is not JSON.
std::string encodeRequest(const Settings& settings, std::string_view json);
std::string decodeRequest(const Settings& settings, std::string_view body);
std::string encodeResponse(const Settings& settings, std::string_view json);
std::string decodeResponse(const Settings& settings, std::string_view body);

/// A request's "xxm", from its "token" (empty when it has none) and its "xxt".
std::string requestSignature(const Settings& settings, std::string_view token, int time);

/// A download's "file": it stands for the path, which never travels.
std::string resourceFileDigest(const Settings& settings, std::string_view path);
/// A download's "mkey", from the path and the request's "solt".
std::string resourceKeyDigest(const Settings& settings, std::string_view path, int time);

/// The key with which a client enters the battle server, from the lookup's address and time token.
std::string socketAuthKey(const Settings& settings, std::string_view address, std::string_view timeToken);

}  // namespace common
