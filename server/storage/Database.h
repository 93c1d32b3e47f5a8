#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class DatabaseError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The SQLite file. Values reach it only as bound parameters, and a commit is on disk when it returns. One thread at a
/// time may use it.
class Database final {
public:
    using Value = std::variant<std::int64_t, std::string>;
    /// A text among them is read where it is, and must last while the statement runs.
    using Values = std::initializer_list<std::variant<std::int64_t, std::string_view>>;

    /// One row of a result. NULL reads as the number 0.
    struct Record {
        std::int64_t wide(int column) const { return std::get<std::int64_t>(values.at(column)); }
        int number(int column) const { return static_cast<int>(wide(column)); }
        const std::string& text(int column) const { return std::get<std::string>(values.at(column)); }

        std::vector<Value> values;
    };

    /// Undoes everything since its making unless it is committed. One inside another commits only with the outer.
    class Transaction final {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        void commit();

    private:
        Database& database_;
        bool committed_ = false;
    };

    /// Opens or makes the file. One that is damaged, or of a later version, is left as it is: DatabaseError.
    explicit Database(const std::filesystem::path& file);

    std::vector<Record> run(const std::string& sql, Values parameters = {});

    /// Rises each time that a transaction is undone, so that what was read before may be read again.
    std::uint64_t undoings() const { return undoings_; }

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    void prepareSchema();
    sqlite3_stmt* statement(const std::string& sql);
    void check(int result) const;

    std::string file_;
    std::unique_ptr<sqlite3, Closer> connection_;
    std::map<std::string, std::unique_ptr<sqlite3_stmt, Closer>> statements_;
    /// A failed statement counts too: SQLite may have undone the whole transaction by itself.
    mutable std::uint64_t undoings_ = 0;
};

}  // namespace server
