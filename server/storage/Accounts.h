#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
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
    /// Writes nothing when nothing has changed, so a request that only reads never waits for the disk. Keeps the
    /// account as what its text reads as: one that is no longer needed may be moved in.
    void save(Account account);

    /// The ids of those who have registered, oldest first.
    std::vector<std::string> players();
    /// Up to `count` ids, those nearest to a rank first.
    std::vector<std::string> nearRank(int rank, int count);

private:
    /// What a stored text reads as: remembered while the text stays the same, read again when it has changed.
    const Account& recall(const std::string& id, std::string text);
    /// Every member of an account is in its text, so the account that was saved is the one that its text reads as.
    const Account& remember(const std::string& id, std::string text, Account account);

    Database& database_;
    /// The last stored text of the accounts met lately, with what it reads as, so that a request does not read the
    /// whole document again. The database stays the judge: a text that was rolled back no longer matches.
    std::unordered_map<std::string, std::pair<std::string, Account>> known_;
};

}  // namespace server
