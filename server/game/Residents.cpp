/*
 * Plays the residents, whose accounts, wares and friendships come from a table. Nothing runs in
 * the background: each call compares the current time with a stored day or time and does what has
 * fallen due since. Their player ids are the table's ids written as text, which is how includes()
 * knows them.
 */
#include "server/game/Residents.h"

#include <algorithm>

#include "common/Growth.h"
#include "server/game/World.h"

namespace server::residents {
namespace {

Account accountOf(const Resident& resident) {
    Creature leader;
    leader.species = resident.leader;
    // The loop below adds limit breaks until the cap allows this level.
    leader.level = resident.level;
    while (common::levelCap(leader.limitBreaks) < leader.level) ++leader.limitBreaks;
    for (const int skill : resident.skills) leader.skills.push_back({skill, 1});

    Account account;
    account.id = std::to_string(resident.id);
    account.name = resident.name;
    account.message = resident.message;
    account.rank = resident.rank;
    // One unit with the one creature is enough for Account::leader(), which needs a unit that is
    // not empty.
    account.units.assign(1, std::vector<int>(1, account.adopt(leader).id));
    return account;
}

void restock(World& world, int now) {
    // Tests for a different day, not a later one, so setting the clock back also renews the
    // listings.
    if (world.switches.get(Switches::kRestockDay) == common::gameDay(now)) return;
    world.switches.set(Switches::kRestockDay, common::gameDay(now));
    for (const auto& [id, resident] : world.tables.residents) {
        const std::string seller = std::to_string(id);
        for (const Listing& old : world.listings.ofSeller(seller)) world.listings.remove(old.id);
        for (const Resident::Ware& ware : resident.wares) {
            world.listings.add({"", seller, ware.item, ware.count, ware.count, ware.price, now});
        }
    }
}

void buy(World& world, int now) {
    const int interval = world.tables.rules.secondsPerResidentPurchase;
    for (Listing& listing : world.listings.inStock()) {
        if (listing.price > world.tables.items.at(listing.item).worth || includes(world, listing.seller)) continue;
        // Buys one piece for each full interval, up to what is left. At 600 seconds a piece, 1500
        // seconds buy 2, and browsedAt moves on by 1200, so the other 300 still count.
        const int pieces = std::min((now - listing.browsedAt) / interval, listing.remaining);
        if (pieces <= 0) continue;
        listing.remaining -= pieces;
        listing.browsedAt += pieces * interval;
        world.listings.update(listing);
    }
}

}  // namespace

bool includes(const World& world, const std::string& player) {
    return std::ranges::any_of(world.tables.residents,
                               [&](const auto& entry) { return std::to_string(entry.first) == player; });
}

void moveIn(World& world) {
    // Saves an account built afresh from the table, so the World's constructor replaces the stored
    // ones at each start.
    for (const auto& [id, resident] : world.tables.residents) world.accounts.save(accountOf(resident));
}

void welcome(World& world, const std::string& player) {
    for (const auto& [id, resident] : world.tables.residents) {
        if (resident.welcome == Resident::Welcome::None) continue;
        world.friendships.ask(std::to_string(id), player, world.now());
        if (resident.welcome == Resident::Welcome::Friend) world.friendships.accept(std::to_string(id), player);
    }
}

void answerRequests(World& world) {
    const int now = world.now();
    for (const auto& [id, resident] : world.tables.residents) {
        // Tests whether a delay is given, not its value, so a delay of 0 accepts at once and a
        // resident without one is passed over.
        if (resident.acceptsAfter) world.friendships.acceptAllUpTo(std::to_string(id), now - *resident.acceptsAfter);
    }
}

void trade(World& world) {
    restock(world, world.now());
    buy(world, world.now());
}

}  // namespace server::residents
