#include "common/Wire.h"

#include <fmt/core.h>

#include "common/Codings.h"

namespace common {

namespace {

/// A whole body key from its first piece (Settings::requestKeyHead or responseKeyHead).
std::string _makeCryptKey(const Settings& settings, std::string_view head) {
    return std::string(head) + settings.keyMiddle + settings.keyTail;
}

}  // namespace

std::string encodeRequest(const Settings& settings, std::string_view json) {
    return base64Encode(xorKey(std::string(json), _makeCryptKey(settings, settings.requestKeyHead)));
}

std::string decodeRequest(const Settings& settings, std::string_view body) {
    return xorKey(base64Decode(body), _makeCryptKey(settings, settings.requestKeyHead));
}

std::string encodeResponse(const Settings& settings, std::string_view json) {
    return base64Encode(xorKey(std::string(json), _makeCryptKey(settings, settings.responseKeyHead)));
}

std::string decodeResponse(const Settings& settings, std::string_view body) {
    return xorKey(base64Decode(body), _makeCryptKey(settings, settings.responseKeyHead));
}

std::string requestSignature(const Settings& settings, std::string_view token, int time) {
    return md5Hex(fmt::format("{}::{}@{}", settings.signatureSalt, token, time));
}

std::string resourceFileDigest(const Settings& settings, std::string_view path) {
    return md5Hex(std::string(path) + settings.resourceFileSalt);
}

std::string resourceKeyDigest(const Settings& settings, std::string_view path, int time) {
    return md5Hex(fmt::format("{}{}{}{}", path, time, settings.resourceKeySalt, settings.resourceKeyTail));
}

std::string socketAuthKey(const Settings& settings, std::string_view address, std::string_view timeToken) {
    return md5Hex(fmt::format("{}{}{}{}", address, settings.socketSecret, timeToken, settings.socketSalt));
}

}  // namespace common
