#pragma once

#include <deque>
#include <string>

#include "common/Settings.h"
#include "server/transport/Http.h"

namespace server {

/// Tells clients where the battle server is, and gives each a token that opens one connection to it.
class Lookup final {
public:
    explicit Lookup(const common::Settings& settings) : settings_(settings) {}

    HttpResponse answer(const HttpRequest& request);
    /// Whether the token was issued and the key made from it. That uses the token up.
    bool redeem(const std::string& token, const std::string& key);

private:
    const common::Settings& settings_;
    std::deque<std::string> tokens_;  ///< Oldest first.
};

}  // namespace server
