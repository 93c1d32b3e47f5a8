/*
 * Stores each room as one JSON document, with its phase and the time it was last seen repeated as
 * columns for the queries. Changes to a room's seats and passes load the document, alter the copy
 * and save it whole, so nothing counts until save() has run.
 */
#include "server/storage/Rooms.h"

#include "server/Secrets.h"
#include "server/storage/Documents.h"

namespace server {
namespace {

constexpr char kPassSeparator = '-';
constexpr int kPassSecretLength = 32;

}  // namespace

// Without a separator, find gives npos and the whole text is returned. The cut is at the first
// one, so a room id must not contain it.
std::string Rooms::idOf(const std::string& idOrPass) {
    return idOrPass.substr(0, idOrPass.find(kPassSeparator));
}

std::optional<Room> Rooms::find(const std::string& id) {
    const auto found = database_.run("SELECT state FROM rooms WHERE id = ?", {id});
    if (found.empty()) return std::nullopt;
    return Json::parse(found[0].text(0)).get<Room>();
}

std::vector<Room> Rooms::openSince(int time) {
    std::vector<Room> rooms;
    for (const auto& record :
         database_.run("SELECT state FROM rooms WHERE phase = ? AND seen_at >= ? ORDER BY rowid DESC",
                       {static_cast<int>(Room::Phase::Open), time})) {
        rooms.push_back(Json::parse(record.text(0)).get<Room>());
    }
    return rooms;
}

// Updating in place keeps the rowid, by which openSince sorts, so saving a room again does not
// make it newer.
void Rooms::save(const Room& room) {
    database_.run(
        "INSERT INTO rooms (id, phase, seen_at, state) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (id) DO UPDATE SET phase = ?2, seen_at = ?3, state = ?4",
        {room.id, static_cast<int>(room.phase), room.seenAt, Json(room).dump()});
}

void Rooms::remove(const std::string& id) {
    database_.run("DELETE FROM rooms WHERE id = ?", {id});
}

// Relies on every phase before the battle having a lower number than Fighting. The host is found
// only in the document.
void Rooms::removeLobbiesOf(const std::string& host) {
    database_.run("DELETE FROM rooms WHERE phase < ? AND json_extract(state, '$.host') = ?",
                  {static_cast<int>(Room::Phase::Fighting), host});
}

void Rooms::forgetBefore(int time) {
    database_.run("DELETE FROM rooms WHERE seen_at < ?", {time});
}

std::string Rooms::issuePass(Room room, const std::string& player) {
    std::string pass = room.id + kPassSeparator + randomHex(kPassSecretLength);
    // Only the hash is stored. The caller's own Room lacks it, so saving that one afterwards would
    // lose the pass.
    room.passHashes[player] = quickHash(pass);
    save(room);
    return pass;
}

bool Rooms::redeemPass(const std::string& pass, const std::string& player) {
    auto room = find(idOf(pass));
    if (!room || !room->holds(player) || room->barred.contains(player)) return false;
    // This takes the hash from the loaded copy only. A wrong pass returns before the save, so the
    // player's real one stays valid.
    const auto issued = room->passHashes.extract(player);
    if (!issued || !sameSecret(issued.mapped(), quickHash(pass))) return false;
    save(*room);
    return true;
}

void Rooms::releaseSeat(const std::string& id, const std::string& player) {
    auto room = find(id);
    if (!room || room->phase == Room::Phase::Fighting) return;
    if (room->host == player) return remove(id);
    // If the player had no seat, nothing changed and no write is needed.
    if (room->guests.erase(player) > 0) save(*room);
}

void Rooms::leave(const std::string& id, const std::string& player) {
    auto room = find(id);
    if (!room) return;
    if (room->phase != Room::Phase::Fighting) {
        if (room->host == player) return remove(id);
        room->guests.erase(player);
    }
    // Done in every phase, so even in a battle that has begun an unused pass is void.
    room->passHashes.erase(player);
    save(*room);
}

void Rooms::bar(const std::string& id, const std::string& player) {
    auto room = find(id);
    if (!room) return;
    room->passHashes.erase(player);
    // Outlasts any later issuePass, as redeemPass looks here before it compares hashes.
    room->barred.insert(player);
    save(*room);
}

}  // namespace server
