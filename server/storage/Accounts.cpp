#include "server/storage/Accounts.h"

#include "server/storage/Documents.h"

namespace server {
namespace {

/// Enough for every player who is playing at once; the rest are read from their text again.
constexpr std::size_t kAccountsKnown = 4096;

std::vector<std::string> idsOf(const std::vector<Database::Record>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record.text(0));
    return ids;
}

}  // namespace

std::optional<Account> Accounts::find(const std::string& id) {
    if (const auto known = known_.find(id); known != known_.end()) {
        // Compared where it is stored, so that a text that is still the one remembered is not copied out.
        const auto same = database_.run("SELECT state = ?2 FROM accounts WHERE id = ?1", {id, known->second.first});
        if (same.empty()) return std::nullopt;
        if (same[0].wide(0) == 1) return known->second.second;
    }
    auto found = database_.run("SELECT state FROM accounts WHERE id = ?", {id});
    if (found.empty()) return std::nullopt;
    return recall(id, std::move(std::get<std::string>(found[0].values[0])));
}

void Accounts::save(Account account) {
    // A document changes little from one save to the next, so its text is seldom moved while it grows.
    constexpr std::size_t kRoomToGrow = 256;
    const auto known = known_.find(account.id);
    std::string text = documentOf(account, known == known_.end() ? 0 : known->second.first.size() + kRoomToGrow);
    database_.run(
        "INSERT INTO accounts (id, rank, state) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (id) DO UPDATE SET rank = ?2, state = ?3 WHERE state != ?3",
        {account.id, account.rank, text});
    const std::string id = account.id;
    remember(id, std::move(text), std::move(account));
}

const Account& Accounts::recall(const std::string& id, std::string text) {
    const auto known = known_.find(id);
    if (known != known_.end() && known->second.first == text) return known->second.second;
    Account account = Json::parse(text).get<Account>();
    return remember(id, std::move(text), std::move(account));
}

const Account& Accounts::remember(const std::string& id, std::string text, Account account) {
    if (known_.size() >= kAccountsKnown && !known_.contains(id)) known_.erase(known_.begin());
    return known_.insert_or_assign(id, std::pair(std::move(text), std::move(account))).first->second.second;
}

std::vector<std::string> Accounts::players() {
    return idsOf(database_.run("SELECT id FROM accounts JOIN credentials ON account = id ORDER BY accounts.rowid"));
}

std::vector<std::string> Accounts::nearRank(int rank, int count) {
    return idsOf(database_.run("SELECT id FROM accounts ORDER BY abs(rank - ?), rowid DESC LIMIT ?", {rank, count}));
}

}  // namespace server
