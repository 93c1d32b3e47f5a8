/*
 * Parses and normalises addresses with curl's URL functions, so they are read by the same rules as
 * in a curl transfer.
 */
#include "platform/net/Url.h"

#include <curl/curl.h>

#include <memory>

namespace engine {
namespace {

std::string part(CURLU* url, CURLUPart which, unsigned flags = 0) {
    char* text = nullptr;
    // A part that is absent or cannot be read comes back as an empty string.
    if (curl_url_get(url, which, &text, flags) != CURLUE_OK) return "";
    const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
    return text;
}

}  // namespace

std::optional<Url> Url::parse(const std::string& reference, const std::string& base) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!base.empty() && curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return std::nullopt;
    // With a base already set, curl resolves the reference against it: base path /x/y and
    // reference z give /x/z.
    if (curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK) return std::nullopt;
    const std::string scheme = part(url.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") return std::nullopt;
    // CURLU_DEFAULT_PORT fills in 80 or 443 when the address names no port.
    return Url{part(url.get(), CURLUPART_URL), part(url.get(), CURLUPART_HOST),
               part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT), scheme == "https"};
}

bool Url::isLoopback() const {
    return host == "127.0.0.1" || host == "localhost" || host.ends_with(".localhost");
}

}  // namespace engine
