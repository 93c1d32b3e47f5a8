#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/Json.h"

namespace server {

/// A table that cannot be used.
class TableError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A value in a table file that knows its place, so that every complaint can name the file, the row and the key.
class Row final {
public:
    /// The words that a value may be, and the number of each.
    using Words = std::initializer_list<std::pair<std::string_view, int>>;
    static constexpr int kLargest = 999'999'999;

    static Row readFile(const std::filesystem::path& path);

    bool has(const std::string& key) const { return value_->contains(key); }
    /// A member that must be there.
    Row operator[](const std::string& key) const;
    /// The elements of an array, of which there must be `fewest` to `most`.
    std::vector<Row> rows(int fewest = 0, int most = kLargest) const;
    /// The elements of a member that may be left out.
    std::vector<Row> optionalRows(const std::string& key, int most = kLargest) const;

    int number(int lowest = 0, int highest = kLargest) const;
    int numberOr(const std::string& key, int fallback) const { return has(key) ? (*this)[key].number() : fallback; }
    bool flag(const std::string& key) const;
    std::string text() const;
    int word(Words words) const;

    /// This value as the id of a row of `table`.
    template <typename Entry>
    int idIn(const std::map<int, Entry>& table) const {
        const int id = number();
        if (!table.contains(id)) fail("no row has the id " + std::to_string(id));
        return id;
    }

    [[noreturn]] void fail(const std::string& complaint) const;

private:
    Row(std::shared_ptr<const Json> value, std::string place);
    Row child(const Json& value, const std::string& step) const;

    std::shared_ptr<const Json> value_;
    std::string place_;
};

}  // namespace server
