#pragma once

#include <map>
#include <string>

#include "server/storage/Database.h"

namespace server {

/// How another player stands to this one, in the client's numbers.
enum class Relation { None = 0, AskedMe = 1, AskedByMe = 2, Friend = 3 };

/// Friends, and requests that wait for an answer.
class Friendships final {
public:
    explicit Friendships(Database& database) : database_(database) {}

    /// Everyone with whom the player has to do, by id.
    std::map<std::string, Relation> of(const std::string& player);
    Relation between(const std::string& player, const std::string& other);

    void ask(const std::string& asker, const std::string& asked, int now);
    void accept(const std::string& asker, const std::string& asked);
    /// Accepts every request that was sent to `asked` at `time` or before.
    void acceptAllUpTo(const std::string& asked, int time);
    /// Ends a friendship, or drops a request in either direction.
    void part(const std::string& player, const std::string& other);

private:
    Database& database_;
};

}  // namespace server
