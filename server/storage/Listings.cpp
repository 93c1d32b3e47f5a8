/*
 * Maps rows of the listings table to Listing values and back. The reading methods share one SELECT
 * and differ only in the clauses they add, and nothing is remembered between calls.
 */
#include "server/storage/Listings.h"

#include "server/Numbers.h"

namespace server {

// The clauses become part of the SQL text, so values belong in the parameters. The columns stand
// in the order of Listing's members, which are filled by position below; change both together.
std::vector<Listing> Listings::select(const char* clauses, Database::Values parameters) {
    const std::string columns = "SELECT id, seller, item, remaining, listed, price, browsed_at FROM listings ";
    std::vector<Listing> listings;
    for (const auto& record : database_.run(columns + clauses, parameters)) {
        listings.push_back({std::to_string(record.wide(0)), record.text(1), record.number(2), record.number(3),
                            record.number(4), record.number(5), record.number(6)});
    }
    return listings;
}

std::optional<Listing> Listings::find(const std::string& id) {
    // The column would take " 1" or "1.0" for 1.
    const std::optional<std::int64_t> row = wholeNumber<std::int64_t>(id);
    if (!row) return std::nullopt;
    const auto found = select("WHERE id = ?", {*row});
    return found.empty() ? std::nullopt : std::optional(found[0]);
}

std::vector<Listing> Listings::ofSeller(const std::string& seller) {
    return select("WHERE seller = ? ORDER BY id", {seller});
}

// At equal prices the lower id comes first, and `most` caps the rows after sorting, so the
// cheapest are kept.
std::vector<Listing> Listings::ofItem(int item, int most) {
    return select("WHERE item = ? AND remaining > 0 ORDER BY price, id LIMIT ?", {item, most});
}

std::vector<Listing> Listings::inStock() {
    return select("WHERE remaining > 0", {});
}

// The id in `listing` is not read.
void Listings::add(const Listing& listing) {
    database_.run("INSERT INTO listings (seller, item, remaining, listed, price, browsed_at) VALUES (?, ?, ?, ?, ?, ?)",
                  {listing.seller, listing.item, listing.remaining, listing.listed, listing.price, listing.browsedAt});
}

// Stores only the stock and the browsing time; a change to price, item or seller in `listing` is
// not written.
void Listings::update(const Listing& listing) {
    database_.run("UPDATE listings SET remaining = ?, browsed_at = ? WHERE id = ?",
                  {listing.remaining, listing.browsedAt, listing.id});
}

void Listings::remove(const std::string& id) {
    database_.run("DELETE FROM listings WHERE id = ?", {id});
}

}  // namespace server
