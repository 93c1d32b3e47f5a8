#pragma once

#include <limits>
#include <string>
#include <vector>

#include "server/Json.h"

namespace server {

/// The members of a request. One that is missing, of another kind or out of range is a Refusal.
class Arguments final {
public:
    explicit Arguments(const Json& request) : request_(request) {}

    bool has(const char* key) const { return request_.contains(key); }
    int number(const char* key, int lowest = 0, int highest = std::numeric_limits<int>::max()) const;
    std::vector<int> numbers(const char* key, int fewest, int most) const;
    const std::string& text(const char* key) const;
    /// The id of something that the server named with a text. A member of another kind names nothing, as does the
    /// empty text; only a missing one is refused.
    std::string name(const char* key) const;
    /// The empty text for one that is missing.
    std::string optionalText(const char* key) const { return has(key) ? text(key) : std::string(); }
    /// A text that other players will see: no control characters, and none that takes four bytes.
    const std::string& caption(const char* key, int fewestCharacters, int mostCharacters) const;
    const std::string& digits(const char* key, int fewest, int most) const;

private:
    const Json& member(const char* key) const;

    const Json& request_;
};

}  // namespace server
