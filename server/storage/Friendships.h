#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "server/storage/Database.h"

namespace server {

/// How another player stands to this one, in the client's numbers.
enum class Relation { None = 0, AskedMe = 1, AskedByMe = 2, Friend = 3 };

/// Friends, and requests that wait for an answer.
class Friendships final {
public:
    explicit Friendships(Database& database) : database_(database) {}

    /// Everyone with whom the player has to do, by id. Every request counts its player's friends, so what was read is
    /// remembered until a friendship changes or a transaction is undone.
    std::map<std::string, Relation> of(const std::string& player);
    Relation between(const std::string& player, const std::string& other);

    void ask(const std::string& asker, const std::string& asked, int now);
    void accept(const std::string& asker, const std::string& asked);
    /// Accepts every request that was sent to `asked` at `time` or before. The residents do this at every request,
    /// and it seldom finds one, so the time of the oldest waiting request to each is remembered.
    void acceptAllUpTo(const std::string& asked, int time);
    /// Ends a friendship, or drops a request in either direction.
    void part(const std::string& player, const std::string& other);

private:
    /// When the oldest request that `asked` has not answered was sent, if any.
    std::optional<int> oldestWaiting(const std::string& asked);
    /// Forgets what it read if a transaction has been undone since, as that may have brought back a request.
    void forgetUndone();

    Database& database_;
    /// Of the players met lately, the time of the oldest request waiting for each, or none. What may be too early
    /// costs only a look at the table; nothing may be later than what is stored.
    std::map<std::string, std::optional<int>, std::less<>> oldestWaiting_;
    /// Enough for every player who is playing at once.
    static constexpr std::size_t kPlayersKnown = 4096;
    std::map<std::string, std::map<std::string, Relation>, std::less<>> relations_;
    std::uint64_t undoings_ = 0;
};

}  // namespace server
