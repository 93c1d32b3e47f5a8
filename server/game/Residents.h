#pragma once

#include <string>

namespace server {
struct World;
}

/// The players whom the server plays, so that guests, friends and the market work for a person alone.
/// They have no timer: whoever looks first makes them catch up with the clock.
namespace server::residents {

bool includes(const World& world, const std::string& player);

/// Writes their accounts as the table now describes them.
void moveIn(World& world);
/// Offers a new player their friendships and requests.
void welcome(World& world, const std::string& player);
void answerRequests(World& world);
/// Renews their own listings once a day, and buys from fairly priced ones a piece at a time.
void trade(World& world);

}  // namespace server::residents
