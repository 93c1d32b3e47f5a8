/*
 * Keeps requests and friendships as rows of one table, with two memories in front of it: the
 * relations of a player, and the oldest request waiting for one. Reads fill the memories, and a
 * change drops what it could make stale before its statement runs. Both are checked against the
 * database's count of undone transactions before they are used.
 */
#include "server/storage/Friendships.h"

namespace server {

std::map<std::string, Relation> Friendships::of(const std::string& player) {
    forgetUndone();
    if (const auto known = relations_.find(player); known != relations_.end()) return known->second;
    std::map<std::string, Relation> relations;
    for (const auto& record :
         database_.run("SELECT asker, asked, accepted FROM friendships WHERE asker = ?1 OR asked = ?1", {player})) {
        const bool mine = record.text(0) == player;
        // One row serves both sides. With asker A, asked B and accepted 0, A's map holds B as
        // AskedByMe and B's map holds A as AskedMe.
        const Relation request = mine ? Relation::AskedByMe : Relation::AskedMe;
        relations[record.text(mine ? 1 : 0)] = record.number(2) != 0 ? Relation::Friend : request;
    }
    // Emptied whole when full, so it never holds more than kPlayersKnown players; those dropped
    // are read again when next asked for.
    if (relations_.size() >= kPlayersKnown) relations_.clear();
    relations_.emplace(player, relations);
    return relations;
}

Relation Friendships::between(const std::string& player, const std::string& other) {
    const auto relations = of(player);
    const auto found = relations.find(other);
    return found == relations.end() ? Relation::None : found->second;
}

void Friendships::ask(const std::string& asker, const std::string& asked, int now) {
    forgetUndone();
    // Forgotten before the change, which may fail half-way.
    oldestWaiting_.erase(asked);
    // The row shows in the maps of both players, so erasing one entry would not do.
    relations_.clear();
    database_.run("INSERT INTO friendships (asker, asked, accepted, asked_at) VALUES (?, ?, 0, ?)",
                  {asker, asked, now});
}

void Friendships::accept(const std::string& asker, const std::string& asked) {
    forgetUndone();
    oldestWaiting_.erase(asked);
    relations_.clear();
    database_.run("UPDATE friendships SET accepted = 1 WHERE asker = ? AND asked = ?", {asker, asked});
}

void Friendships::acceptAllUpTo(const std::string& asked, int time) {
    const std::optional<int> oldest = oldestWaiting(asked);
    // With the oldest sent at 500, a call for 400 ends here without a write; one for 500 goes on.
    if (!oldest || *oldest > time) return;
    oldestWaiting_.erase(asked);
    relations_.clear();
    database_.run("UPDATE friendships SET accepted = 1 WHERE asked = ? AND accepted = 0 AND asked_at <= ?",
                  {asked, time});
}

void Friendships::part(const std::string& player, const std::string& other) {
    forgetUndone();
    oldestWaiting_.erase(player);
    oldestWaiting_.erase(other);
    relations_.clear();
    database_.run("DELETE FROM friendships WHERE (asker = ?1 AND asked = ?2) OR (asker = ?2 AND asked = ?1)",
                  {player, other});
}

std::optional<int> Friendships::oldestWaiting(const std::string& asked) {
    forgetUndone();
    if (const auto known = oldestWaiting_.find(asked); known != oldestWaiting_.end()) return known->second;
    const auto found =
        database_.run("SELECT count(*), min(asked_at) FROM friendships WHERE asked = ? AND accepted = 0", {asked});
    // An aggregate gives one row even when nothing matches, and min() is then NULL, so the count
    // decides.
    const std::optional<int> oldest = found.at(0).wide(0) > 0 ? std::optional(found[0].number(1)) : std::nullopt;
    // Having none is remembered too, which spares the next call its query.
    oldestWaiting_.emplace(asked, oldest);
    return oldest;
}

void Friendships::forgetUndone() {
    if (undoings_ == database_.undoings()) return;
    undoings_ = database_.undoings();
    oldestWaiting_.clear();
    relations_.clear();
}

}  // namespace server
