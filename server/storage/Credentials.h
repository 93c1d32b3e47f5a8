#pragma once

#include <optional>
#include <string>

#include "server/storage/Database.h"

namespace server {

/// Account codes, session tokens and hand-over passwords. None of them can be read back from the database.
class Credentials final {
public:
    /// What proves a player to be the owner of an account.
    struct Keys {
        std::string account;
        std::string code;
        std::string token;
    };

    explicit Credentials(Database& database) : database_(database) {}

    /// Gives the account a new code and token; the old ones stop working.
    Keys issue(const std::string& account);
    /// A code gives the same token every time, since the client checks its account while other requests are out.
    std::optional<Keys> findByCode(const std::string& code);
    std::optional<std::string> accountOfToken(const std::string& token);

    void setPassword(const std::string& account, const std::string& restoreId, const std::string& password);
    /// The account, when the password is right and its id has not been guessed at too often of late.
    std::optional<std::string> tryPassword(const std::string& restoreId, const std::string& password, int now);

private:
    Database& database_;
};

}  // namespace server
