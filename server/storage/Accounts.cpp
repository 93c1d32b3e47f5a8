#include "server/storage/Accounts.h"

#include "server/storage/Documents.h"

namespace server {
namespace {

std::vector<std::string> idsOf(const std::vector<Database::Record>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record.text(0));
    return ids;
}

}  // namespace

std::optional<Account> Accounts::find(const std::string& id) {
    const auto found = database_.run("SELECT state FROM accounts WHERE id = ?", {id});
    if (found.empty()) return std::nullopt;
    return Json::parse(found[0].text(0)).get<Account>();
}

void Accounts::save(const Account& account) {
    database_.run(
        "INSERT INTO accounts (id, rank, state) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (id) DO UPDATE SET rank = ?2, state = ?3 WHERE state != ?3",
        {account.id, account.rank, Json(account).dump()});
}

std::vector<std::string> Accounts::players() {
    return idsOf(database_.run("SELECT id FROM accounts JOIN credentials ON account = id ORDER BY accounts.rowid"));
}

std::vector<std::string> Accounts::nearRank(int rank, int count) {
    return idsOf(database_.run("SELECT id FROM accounts ORDER BY abs(rank - ?), rowid DESC LIMIT ?", {rank, count}));
}

}  // namespace server
