/*
 * Issues the tokens that open a connection to the battle server, and uses them up. The list owns
 * the tokens in order of expiry, one map finds them by text and another counts them by address;
 * issuing and forgetting must change all three together. Both public calls drop expired tokens
 * first, so these neither count towards a limit nor can be redeemed.
 */
#include "server/relay/Lookup.h"

#include <spdlog/spdlog.h>

#include "common/Envelope.h"
#include "common/Wire.h"
#include "server/Json.h"
#include "server/Secrets.h"

namespace server {
namespace {

constexpr int kTokenLength = 24;

}  // namespace

HttpResponse Lookup::answer(const HttpRequest& request) {
    if (!request.isPost) return {http::kNotFound};
    forgetExpired();
    // The client takes a refusal for a failed connection: its player is told so, and may try again.
    if (const auto held = heldByAddress_.find(request.address);
        held != heldByAddress_.end() && held->second >= kMostTokensOfAnAddress) {
        spdlog::info("a lookup was refused: {} holds {} unused tokens", request.address, kMostTokensOfAnAddress);
        return {http::kTooManyRequests};
    }
    if (issues_.size() >= kMostTokens) {
        spdlog::info("a lookup was refused: {} unused tokens are out", kMostTokens);
        return {http::kUnavailable};
    }
    // Every token lives equally long, so adding at the end keeps the list in order of expiry. List
    // iterators stay valid while other tokens come and go, which lets the map hold them.
    const Issued& issued =
        issues_.emplace_back(Issued{randomHex(kTokenLength), request.address, clock_() + kTokenLife});
    byToken_.emplace(issued.token, std::prev(issues_.end()));
    ++heldByAddress_[issued.address];
    const Json payload = {{"p", settings_.battleAddress}, {"t", issued.token}};
    return {http::kOk, common::sealEnvelope(settings_, payload.dump()), "application/json"};
}

bool Lookup::redeem(const std::string& token, const std::string& key) {
    forgetExpired();
    const auto found = byToken_.find(token);
    // A wrong key leaves the token in place, still usable with the right one until it expires.
    if (found == byToken_.end() || !sameSecret(key, common::socketAuthKey(settings_, settings_.battleAddress, token))) {
        return false;
    }
    forget(found->second);
    return true;
}

void Lookup::forgetExpired() {
    const auto now = clock_();
    while (!issues_.empty() && issues_.front().expiry <= now) forget(issues_.begin());
}

// The list entry goes last, since its address and token are needed to clear the maps. An address
// whose count falls to 0 is removed, so the map holds only addresses with tokens out.
void Lookup::forget(Issues::iterator issued) {
    if (--heldByAddress_[issued->address] == 0) heldByAddress_.erase(issued->address);
    byToken_.erase(issued->token);
    issues_.erase(issued);
}

}  // namespace server
