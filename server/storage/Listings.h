#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"

namespace server {

/// Items on the market. The seller gets the takings, and what is left, on settling.
struct Listing {
    std::string id;
    std::string seller;
    int item = 0;
    int remaining = 0;
    int listed = 0;
    int price = 0;
    int browsedAt = 0;  ///< Up to when the residents have had their chance to buy.
};

/// The stored listings.
class Listings final {
public:
    explicit Listings(Database& database) : database_(database) {}

    std::optional<Listing> find(const std::string& id);
    /// Sold-out ones too, oldest first.
    std::vector<Listing> ofSeller(const std::string& seller);
    /// Those with stock, cheapest first.
    std::vector<Listing> ofItem(int item, int most);
    std::vector<Listing> inStock();

    /// The id is chosen here.
    void add(const Listing& listing);
    void update(const Listing& listing);
    void remove(const std::string& id);

private:
    std::vector<Listing> select(const char* clauses, Database::Values parameters);

    Database& database_;
};

}  // namespace server
