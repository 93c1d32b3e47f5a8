#pragma once

#include <optional>
#include <string>

namespace engine {

/// A well-formed http or https address.
struct Url {
    /// The whole address, normalised.
    std::string text;
    std::string host;
    std::string port;
    bool secure = false;

    /// Reads `reference`, relative to `base` when one is given. Nothing for any other scheme or a malformed address.
    static std::optional<Url> parse(const std::string& reference, const std::string& base = "");

    /// Whether the host is this machine by name ("localhost" and everything under it) or by address.
    bool isLoopback() const;
};

}  // namespace engine
