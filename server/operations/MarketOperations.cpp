/*
 * Runs a market where players sell items to each other for money. The pieces leave the seller's
 * stacks in open() and belong to the listing until buyers take them or settle() gives the rest
 * back. A sale credits the seller nothing at once; settle() works out the earnings from the
 * listing's own figures. Each handler starts with enterMarket, so that the residents trade before
 * any listing is read.
 */
#include "common/Prices.h"
#include "server/api/Blocks.h"
#include "server/api/Call.h"
#include "server/api/Operation.h"
#include "server/game/Residents.h"

namespace server {
namespace {

constexpr int kOwnListing = 310;
constexpr int kShortOfStock = 311;
constexpr int kTooManyListings = 312;
// Limits the lists by item only; a seller's own list is kept short by kMaxListings.
constexpr int kMostListingsShown = 50;

void enterMarket(Call& call, int neededRank) {
    // Comes first, so that a player who is refused sets off no trade.
    call.account.requireRank(neededRank);
    residents::trade(call.world);
}

void reportListings(Call& call, const std::vector<Listing>& listings) {
    Json& list = call.reply["mk"] = Json::array();
    for (const Listing& listing : listings) {
        list.push_back({{"x", listing.id},
                        {"i", listing.item},
                        {"c", listing.remaining},
                        {"mc", listing.listed},
                        {"m", listing.price},
                        {"n", call.world.accounts.get(listing.seller).name}});
    }
}

// All or nothing: a reward that does not fit is refused whole and never cut down to the room there
// is.
void receiveWhole(Call& call, const Reward& reward) {
    require(call.account.hasRoomFor(reward), "the player cannot hold more");
    call.account.receive(reward, call.tables);
}

void getKinds(Call& call) {
    enterMarket(call, rank::kMarketBuying);
    Stacks pieces;
    // Adds up over all sellers: listings of 3 and 5 pieces of one item show as 8.
    for (const Listing& listing : call.world.listings.inStock()) pieces[listing.item] += listing.remaining;
    call.reply["mk"] = block::stacks(pieces);
}

void getListings(Call& call) {
    enterMarket(call, rank::kMarketBuying);
    reportListings(call, call.world.listings.ofItem(call.args.number("item"), kMostListingsShown));
}

void buy(Call& call) {
    enterMarket(call, rank::kMarketBuying);
    const int count = call.args.number("count", 1, common::kMaxListingCount);
    auto listing = call.world.listings.find(call.args.name("id"));
    require(listing.has_value(), "the listing is gone", kShortOfStock);
    require(listing->seller != call.account.id, "the listing is the player's own", kOwnListing);
    require(count <= listing->remaining, "too few are left", kShortOfStock);
    pay(call.account.money, 1LL * listing->price * count);
    receiveWhole(call, {Reward::Kind::Item, listing->item, count});
    // This is a local copy, and the lower stock counts only once update has stored it. A listing
    // sold down to 0 is not removed here, as the seller has yet to collect its money through
    // settle().
    listing->remaining -= count;
    call.world.listings.update(*listing);
    call.reportChanges();
    reportListings(call, call.world.listings.ofItem(listing->item, kMostListingsShown));
}

void open(Call& call) {
    enterMarket(call, rank::kMarketSelling);
    const Item& item = requireRow(call.tables.items, call.args.number("item"));
    const int count = call.args.number("count", 1, common::kMaxListingCount);
    const int price = call.args.number("money", common::kMinListingPrice, common::kMaxListingPrice);
    require(item.use != Item::Use::Other, "the item cannot be sold");
    require(std::ssize(call.world.listings.ofSeller(call.account.id)) < common::kMaxListings, "too many listings",
            kTooManyListings);
    // Taken before the listing is added, so that the same pieces are not both held and offered.
    take(call.account.items, item.id, count);
    // The count goes in twice, as the pieces listed and the pieces remaining; their difference
    // later tells what was sold.
    call.world.listings.add({"", call.account.id, item.id, count, count, price, call.now});
    call.reportChanges();
}

void getOwn(Call& call) {
    enterMarket(call, rank::kMarketSelling);
    reportListings(call, call.world.listings.ofSeller(call.account.id));
}

void settle(Call& call) {
    enterMarket(call, rank::kMarketSelling);
    const auto listing = call.world.listings.find(call.args.text("id"));
    // A listing that is gone and one of another player get the same refusal.
    require(listing && listing->seller == call.account.id, "the listing is not the player's");
    // With 10 listed, 4 remaining and a price of 50, 6 were sold for 300, and the fee is taken
    // from that.
    const int sales = (listing->listed - listing->remaining) * listing->price;
    const int payout = sales - common::marketFee(sales);
    receiveWhole(call, {Reward::Kind::Gold, 0, payout});
    // Gold and unsold pieces must both fit before the listing is removed, so a refusal leaves it
    // in the market.
    receiveWhole(call, {Reward::Kind::Item, listing->item, listing->remaining});
    call.world.listings.remove(listing->id);
    call.reply["r"] = payout;
    call.reportChanges();
    reportListings(call, call.world.listings.ofSeller(call.account.id));
}

}  // namespace

std::vector<Operation> marketOperations() {
    return {{"/market/get", getKinds}, {"/market/item", getListings}, {"/market/buy", buy},
            {"/market/open", open},    {"/market/my", getOwn},        {"/market/close", settle}};
}

}  // namespace server
