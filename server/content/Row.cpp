/*
 * Wraps one JSON value together with the trail that led to it, and throws a TableError when the
 * value is not what the caller asks for. A caller starts at readFile(), walks down with operator[]
 * and rows(), and ends at number(), text(), word() or flag(). Each step down goes through child(),
 * which lengthens the place, so a complaint reads like: quests.json, row 3, "stamina": must be a
 * whole number from 0 to 999999999.
 */
#include "server/content/Row.h"

#include <fmt/core.h>

#include "server/Files.h"

namespace server {

Row::Row(std::shared_ptr<const Json> value, std::string place) : value_(std::move(value)), place_(std::move(place)) {}

Row Row::readFile(const std::filesystem::path& path) {
    const auto text = server::readFile(path);
    if (!text) throw TableError(path.string() + ": cannot be read");
    try {
        return {std::make_shared<const Json>(Json::parse(*text)), path.filename().string()};
    } catch (const Json::exception& error) {
        throw TableError(path.filename().string() + ": " + error.what());
    }
}

Row Row::child(const Json& value, const std::string& step) const {
    // The new pointer aims at the inner value but shares ownership of the whole document, so a
    // child may outlive the Row it came from.
    return {std::shared_ptr<const Json>(value_, &value), place_ + ", " + step};
}

Row Row::operator[](const std::string& key) const {
    if (!has(key)) fail(fmt::format("\"{}\" is missing", key));
    return child(value_->at(key), '"' + key + '"');
}

std::vector<Row> Row::rows(int fewest, int most) const {
    if (!value_->is_array()) fail("must be a list");
    if (std::ssize(*value_) < fewest) fail(fmt::format("needs at least {} entries", fewest));
    if (std::ssize(*value_) > most) fail(fmt::format("takes at most {} entries", most));
    std::vector<Row> rows;
    for (const Json& element : *value_) rows.push_back(child(element, fmt::format("row {}", rows.size() + 1)));
    return rows;
}

std::vector<Row> Row::optionalRows(const std::string& key, int most) const {
    return has(key) ? (*this)[key].rows(0, most) : std::vector<Row>();
}

int Row::number(int lowest, int highest) const {
    // The range is tested on the JSON number itself, before it is narrowed to int. 5.0 is refused,
    // because it is stored as a floating-point number.
    if (!value_->is_number_integer() || *value_ < lowest || *value_ > highest) {
        fail(fmt::format("must be a whole number from {} to {}", lowest, highest));
    }
    return value_->get<int>();
}

bool Row::flag(const std::string& key) const {
    if (!has(key)) return false;
    if (!value_->at(key).is_boolean()) (*this)[key].fail("must be true or false");
    return value_->at(key).get<bool>();
}

std::string Row::text() const {
    if (!value_->is_string()) fail("must be a text");
    return value_->get<std::string>();
}

int Row::word(Words words) const {
    std::string known;
    for (const auto& [name, number] : words) {
        if (name == text()) return number;
        known += fmt::format(" \"{}\"", name);
    }
    fail("must be one of" + known);
}

void Row::fail(const std::string& complaint) const {
    throw TableError(place_ + ": " + complaint);
}

}  // namespace server
