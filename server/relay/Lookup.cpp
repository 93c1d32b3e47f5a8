#include "server/relay/Lookup.h"

#include "common/Envelope.h"
#include "common/Wire.h"
#include "server/Json.h"
#include "server/Secrets.h"

namespace server {
namespace {

constexpr int kTokenLength = 24;
constexpr std::size_t kMostTokensKept = 4096;

}  // namespace

HttpResponse Lookup::answer(const HttpRequest& request) {
    if (!request.isPost) return {http::kNotFound};
    if (tokens_.size() == kMostTokensKept) tokens_.pop_front();
    const Json payload = {{"p", settings_.battleAddress}, {"t", tokens_.emplace_back(randomHex(kTokenLength))}};
    return {http::kOk, common::sealEnvelope(settings_, payload.dump()), "application/json"};
}

bool Lookup::redeem(const std::string& token, const std::string& key) {
    return sameSecret(key, common::socketAuthKey(settings_, settings_.battleAddress, token)) &&
           std::erase(tokens_, token) > 0;
}

}  // namespace server
