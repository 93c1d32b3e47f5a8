#pragma once

#include <memory>
#include <string>

namespace server {
struct World;
}

namespace fuzz {

// The players. Each can afford every operation; the other has a listing and an open room.
inline constexpr const char* kHeroId = "200000001";
inline constexpr const char* kOtherId = "200000002";
inline constexpr const char* kAskerId = "200000003";  ///< Waits to become the hero's friend.

/// What they own besides the starters, by unique id and by item id.
namespace owned {
enum : int { Pupil = 4, Fodder, Evolver, EvolverTwin, EvolverTriplet, Rare, RareTwin };
enum : int { SkillBook = 1001, Shard = 2001 };
}  // namespace owned

/// The real server without its sockets, on the shipped content. Its time, dice and secrets are the same at every run.
class LocalWorld final {
public:
    LocalWorld();
    ~LocalWorld();

    /// Undoes all that has happened since its making.
    void rewind();
    void advanceTime(int seconds);
    /// Signs and codes the request, and returns the decoded reply; empty for an unknown path. A "token" or "code" of
    /// "hero" or "other" stands for that player's.
    std::string post(const std::string& path, const std::string& request);

    server::World& world();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace fuzz
