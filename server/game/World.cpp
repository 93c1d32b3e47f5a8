/*
 * Opens the server's data and content, and supplies the clock and new accounts. The constructor
 * brings patches and residents up to date in one transaction. now() adds a stored offset to the
 * system time, so changing that switch moves the clock for whatever asks it.
 */
#include "server/game/World.h"

#include <ctime>

#include "common/Growth.h"
#include "server/Secrets.h"
#include "server/game/Residents.h"

namespace server {
namespace {

constexpr int kRestoreIdLength = 10;
/// Players copy the hand-over id by hand, so it has no characters that look alike.
constexpr const char* kRestoreIdAlphabet = "abcdefghjkmnpqrstuvwxyz23456789";

std::filesystem::path databaseFile(const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    return directory / "varnoth.db";
}

/// Nine digits. Those that begin with 1 belong to the residents.
std::string randomPlayerId() {
    return randomText(1, "23456789") + randomText(8, "0123456789");
}

}  // namespace

World::World(common::Settings serverSettings, const Paths& paths)
    : settings(std::move(serverSettings)),
      tables(Tables::load(paths.content / "tables")),
      pages(paths.content / "pages", tables),
      resources(paths.resources, settings),
      database(databaseFile(paths.data)) {
    Database::Transaction transaction(database);
    patches.takeStock(resources.stamps());
    residents::moveIn(*this);
    transaction.commit();
}

int World::now() {
    return static_cast<int>(std::time(nullptr) + switches.get(Switches::kClockOffset));
}

// Draws ids until one is free, but does not save the account; the caller must.
Account World::newAccount(const std::string& name) {
    Account account;
    do {
        account.id = randomPlayerId();
    } while (accounts.find(account.id));
    account.name = name;
    account.message = tables.rules.message;
    account.restoreId = randomText(kRestoreIdLength, kRestoreIdAlphabet);
    account.createdAt = now();
    // Set to today, so counter::turnDay() finds no new day until the next one begins.
    account.day = common::gameDay(account.createdAt);
    account.questProgress = tables.quests.begin()->first;
    account.boxSize = tables.rules.boxSize;
    account.refillStamina(account.createdAt);

    std::vector<int> starters;
    for (const int species : tables.rules.starters) {
        starters.push_back(account.adopt(Creature::born(tables.species.at(species), 1)).id);
    }
    // Each unit gets the first starter, so none is empty, and then the first unit gets them all.
    // This needs at least one starter in the rules.
    account.units.assign(common::kUnitCount, {starters.front()});
    account.units.front() = starters;
    for (const Reward& gift : tables.rules.startingGifts) account.receive(gift, tables);
    return account;
}

}  // namespace server
