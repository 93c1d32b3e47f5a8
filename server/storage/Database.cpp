#include "server/storage/Database.h"

#include <sqlite3.h>

namespace server {
namespace {

constexpr int kSchemaVersion = 1;

// What only its owner changes is one JSON document per account; what players share has tables.
constexpr const char* kSchema = R"sql(
CREATE TABLE accounts (
    id TEXT NOT NULL UNIQUE, rank INTEGER NOT NULL, state TEXT NOT NULL);
CREATE TABLE credentials (
    account TEXT PRIMARY KEY, code_hash TEXT NOT NULL UNIQUE, token_seed TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE);
CREATE TABLE handovers (
    restore_id TEXT PRIMARY KEY, account TEXT NOT NULL, salt TEXT NOT NULL, password_hash TEXT NOT NULL,
    wrong_guesses INTEGER NOT NULL DEFAULT 0, guessed_at INTEGER NOT NULL DEFAULT 0);
CREATE TABLE friendships (
    asker TEXT NOT NULL, asked TEXT NOT NULL, accepted INTEGER NOT NULL, asked_at INTEGER NOT NULL,
    PRIMARY KEY (asker, asked));
CREATE INDEX friendships_by_asked ON friendships (asked);
CREATE TABLE listings (
    id INTEGER PRIMARY KEY AUTOINCREMENT, seller TEXT NOT NULL, item INTEGER NOT NULL,
    remaining INTEGER NOT NULL CHECK (remaining >= 0), listed INTEGER NOT NULL, price INTEGER NOT NULL,
    browsed_at INTEGER NOT NULL);
CREATE TABLE rooms (
    id TEXT PRIMARY KEY, phase INTEGER NOT NULL, seen_at INTEGER NOT NULL, state TEXT NOT NULL);
CREATE INDEX rooms_by_phase ON rooms (phase, seen_at);
CREATE TABLE receipts (order_id TEXT PRIMARY KEY, account TEXT NOT NULL);
CREATE TABLE resources (path TEXT PRIMARY KEY, stamp TEXT NOT NULL, patch INTEGER NOT NULL);
CREATE TABLE switches (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
)sql";

// Every reply carries the newest patch, so finding it must not read the whole table. Made at every start, since
// databases were first written without it; a server that knows nothing of it reads them all the same.
constexpr const char* kIndices = "CREATE INDEX IF NOT EXISTS resources_by_patch ON resources (patch)";

Database::Record readRecord(sqlite3_stmt* statement) {
    Database::Record record;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            record.values.emplace_back(std::string(text, sqlite3_column_bytes(statement, column)));
        } else {
            record.values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
        }
    }
    return record;
}

/// The text is not copied: it must last until the statement is reset and its parameters cleared.
int bindValue(sqlite3_stmt* statement, int index, const std::variant<std::int64_t, std::string_view>& value) {
    if (const auto* text = std::get_if<std::string_view>(&value)) {
        // An empty view may point nowhere, which SQLite would bind as NULL rather than as an empty text.
        return sqlite3_bind_text64(statement, index, text->empty() ? "" : text->data(), text->size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    return sqlite3_bind_int64(statement, index, std::get<std::int64_t>(value));
}

}  // namespace

Database::Transaction::Transaction(Database& database) : database_(database) {
    database_.run("SAVEPOINT work");
}

Database::Transaction::~Transaction() {
    if (committed_) return;
    ++database_.undoings_;
    // This fails only where SQLite has already rolled everything back by itself.
    sqlite3_exec(database_.connection_.get(), "ROLLBACK TO work; RELEASE work", nullptr, nullptr, nullptr);
}

void Database::Transaction::commit() {
    database_.run("RELEASE work");
    committed_ = true;
}

void Database::Closer::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const std::filesystem::path& file) : file_(file.string()) {
    // Nothing reads SQLite's count of its memory, and keeping it takes a lock at every allocation. This can only be
    // chosen before SQLite's first use in the process; later it is refused, and the count goes on.
    [[maybe_unused]] static const int uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3* connection = nullptr;
    // A connection is used by one thread at a time, its owner's, so it needs no lock of its own.
    const int opened = sqlite3_open_v2(file_.c_str(), &connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    connection_.reset(connection);
    check(opened);
    if (run("PRAGMA quick_check").at(0).text(0) != "ok") throw DatabaseError(file_ + ": the database is damaged");
    prepareSchema();
}

void Database::prepareSchema() {
    const int version = run("PRAGMA user_version").at(0).number(0);
    if (version > kSchemaVersion) throw DatabaseError(file_ + ": the database was written by a later server");
    run("PRAGMA journal_mode = WAL");
    run("PRAGMA synchronous = FULL");
    Transaction transaction(*this);
    if (version != kSchemaVersion) {
        check(sqlite3_exec(connection_.get(), kSchema, nullptr, nullptr, nullptr));
        run("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    }
    run(kIndices);
    transaction.commit();
}

std::vector<Database::Record> Database::run(const std::string& sql, Values parameters) {
    // The parameters' texts are bound where they are, and they end with this call.
    const auto done = [](sqlite3_stmt* used) {
        sqlite3_reset(used);
        sqlite3_clear_bindings(used);
    };
    const std::unique_ptr<sqlite3_stmt, decltype(done)> running(statement(sql), done);
    int index = 0;
    for (const auto& value : parameters) check(bindValue(running.get(), ++index, value));
    std::vector<Record> records;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(running.get())) == SQLITE_ROW) records.push_back(readRecord(running.get()));
    check(result);
    return records;
}

sqlite3_stmt* Database::statement(const std::string& sql) {
    auto& cached = statements_[sql];
    if (!cached) {
        sqlite3_stmt* prepared = nullptr;
        check(sqlite3_prepare_v2(connection_.get(), sql.c_str(), -1, &prepared, nullptr));
        cached.reset(prepared);
    }
    return cached.get();
}

void Database::check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_DONE) return;
    ++undoings_;
    throw DatabaseError(file_ + ": " + sqlite3_errmsg(connection_.get()));
}

}  // namespace server
