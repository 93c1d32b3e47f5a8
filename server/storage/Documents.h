#pragma once

#include <string>

#include "server/Json.h"
#include "server/game/Account.h"
#include "server/game/Room.h"

/// The JSON form in which accounts and rooms are stored. A member that a document lacks takes its default, so a
/// new field needs no new schema version.
namespace server {

void to_json(Json& json, const Creature& creature);
void from_json(const Json& json, Creature& creature);
void to_json(Json& json, const Account& account);
void from_json(const Json& json, Account& account);
void to_json(Json& json, const Room& room);
void from_json(const Json& json, Room& room);

/// The text of `Json(account).dump()`, written straight from the account: every request stores its player's document,
/// and the tree of a whole box of creatures costs more to build and to take down than all else that the request does.
/// Room for `expectedBytes` is made beforehand.
std::string documentOf(const Account& account, std::size_t expectedBytes = 0);

/// The text of `json.dump()`, written without the library's writer, which costs several times as much for a reply.
std::string textOf(const Json& json);

}  // namespace server
