#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/game/Account.h"
#include "server/storage/Database.h"

namespace server {

/// The stored accounts, of players and residents alike.
class Accounts final {
public:
    explicit Accounts(Database& database) : database_(database) {}

    std::optional<Account> find(const std::string& id);
    /// The account of an id that another stored record names.
    Account get(const std::string& id) { return find(id).value(); }
    /// Writes nothing when nothing has changed, so a request that only reads never waits for the disk.
    void save(const Account& account);

    /// The ids of those who have registered, oldest first.
    std::vector<std::string> players();
    /// Up to `count` ids, those nearest to a rank first.
    std::vector<std::string> nearRank(int rank, int count);

private:
    Database& database_;
};

}  // namespace server
