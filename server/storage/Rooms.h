#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/game/Room.h"
#include "server/storage/Database.h"

namespace server {

/// The stored co-op rooms.
///
/// Room ids and player ids are no secret, so the battle server asks for a pass: the room's id with a secret appended,
/// which the API gives to one player in place of the id. Clients take it for the id and need not know of it.
class Rooms final {
public:
    explicit Rooms(Database& database) : database_(database) {}

    /// The room's id, given that or a pass.
    static std::string idOf(const std::string& idOrPass);

    std::optional<Room> find(const std::string& id);
    /// Those that look for players and whose host was heard from at `time` or later, newest first.
    std::vector<Room> openSince(int time);
    void save(const Room& room);
    void remove(const std::string& id);
    /// Removes the host's rooms whose battle has not begun.
    void removeLobbiesOf(const std::string& host);
    void forgetBefore(int time);

    /// Saves the room with a new pass for the player, in place of an earlier one.
    std::string issuePass(Room room, const std::string& player);
    /// Whether it is that player's pass. That uses it up, since the player's messages show it to the whole room.
    bool redeemPass(const std::string& pass, const std::string& player);
    /// Frees the seat of a guest who has left the lobby; with its host the whole room goes. Once the battle has begun
    /// it does nothing.
    void releaseSeat(const std::string& id, const std::string& player);
    /// Takes the player's seat and unused pass; a host's lobby goes. A guest keeps its part in a battle that has
    /// begun, so that it is paid for what it fought.
    void leave(const std::string& id, const std::string& player);
    /// Takes the player's unused pass, and keeps it from coming back: no pass of its is redeemed again, and the
    /// operations let it in no more.
    void bar(const std::string& id, const std::string& player);

private:
    Database& database_;
};

}  // namespace server
