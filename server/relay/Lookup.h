#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "common/Settings.h"
#include "server/transport/Http.h"

namespace server {

/// Tells clients where the battle server is, and gives each a token that opens one connection to it. A token is
/// never pushed out by those of others: when an address, or everybody, holds as many as may be kept, the lookup is
/// refused until some are used or expire.
class Lookup final {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// A client connects as soon as it has its token, and gives up when that takes 10 s.
    static constexpr std::chrono::seconds kTokenLife{60};
    /// Players behind one address seldom hold more than one each, and only for the moment between lookup and
    /// connection. The whole store takes a few megabytes.
    static constexpr std::size_t kMostTokensOfAnAddress = 64;
    static constexpr std::size_t kMostTokens = 16'384;

    explicit Lookup(const common::Settings& settings, Clock clock = std::chrono::steady_clock::now)
        : settings_(settings), clock_(std::move(clock)) {}

    HttpResponse answer(const HttpRequest& request);
    /// Whether the token was issued, has not expired, and the key is made from it. That uses the token up.
    bool redeem(const std::string& token, const std::string& key);

private:
    struct Issued {
        std::string token;
        std::string address;
        std::chrono::steady_clock::time_point expiry;
    };
    using Issues = std::list<Issued>;

    void forgetExpired();
    void forget(Issues::iterator issued);

    const common::Settings& settings_;
    Clock clock_;
    Issues issues_;  ///< Oldest first, so also in the order in which they expire.
    std::unordered_map<std::string, Issues::iterator> byToken_;
    std::map<std::string, std::size_t> heldByAddress_;
};

}  // namespace server
