#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "common/Settings.h"
#include "server/content/Pages.h"
#include "server/content/Resources.h"
#include "server/content/Tables.h"
#include "server/game/Dice.h"
#include "server/storage/Accounts.h"
#include "server/storage/Credentials.h"
#include "server/storage/Database.h"
#include "server/storage/Friendships.h"
#include "server/storage/Listings.h"
#include "server/storage/Patches.h"
#include "server/storage/Rooms.h"
#include "server/storage/Switches.h"

namespace server {

/// All that the server knows: its settings, its content and what it stores. It is used from one thread.
struct World {
    struct Paths {
        std::filesystem::path data;
        std::filesystem::path content;
        std::filesystem::path resources;
    };

    /// Checks the content before it touches the database. Throws when either cannot be used.
    World(common::Settings serverSettings, const Paths& paths);

    /// The server's clock, in seconds since 1970.
    int now();
    /// A new player's account with the starters and gifts, under an id of its own. It is not stored yet.
    Account newAccount(const std::string& name);

    const common::Settings settings;
    const Tables tables;
    const Pages pages;
    const Resources resources;

    Database database;
    Accounts accounts{database};
    Credentials credentials{database};
    Friendships friendships{database};
    Listings listings{database};
    Patches patches{database};
    Rooms rooms{database};
    Switches switches{database};

    Dice dice;

    /// Ends the player's connection to the battle server unless it is to that room; the battle server sets it.
    std::function<void(const std::string& player, const std::string& room)> endSeatElsewhere;
};

}  // namespace server
