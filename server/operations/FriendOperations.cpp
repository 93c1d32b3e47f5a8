/*
 * Shows a player's friends, offers guests for a battle, finds a player by id and takes a friend
 * request from asked to accepted or ended. What stands between two players is a Relation read from
 * world.friendships; send and confirm check it before they change it. The handlers that change it
 * answer with the fresh list from getFriends.
 */
#include "server/api/Blocks.h"
#include "server/api/Call.h"
#include "server/api/Operation.h"
#include "server/game/Residents.h"

namespace server {
namespace {

constexpr int kListIsFull = 310;
constexpr int kNotFound = 311;
// Has the same number as kNotFound. Only search uses that one and only send uses this one, so the
// path tells them apart.
constexpr int kAlreadyFriends = 311;
constexpr int kAlreadyAsked = 312;
constexpr int kAlreadyAskedMe = 313;
constexpr int kGuestsOffered = 5;

Json friendBlock(const Call& call, const Account& other, Relation relation) {
    // The entry is the time until which this friend rests after being taken as a guest. Without an
    // entry the reply carries 0.
    const auto rest = call.account.guestRest.find(other.id);
    Json json = block::creatureWithSkills(other.leader());
    json.update({{"fs", static_cast<int>(relation)},
                 {"fu", other.id},
                 {"fn", other.name},
                 {"fr", other.rank},
                 {"fe", rest == call.account.guestRest.end() ? 0 : rest->second}});
    return json;
}

/// How many more friends and requests the player's list takes; below 0 when requests have overfilled it.
int roomInList(Call& call, const std::string& player) {
    const int limit = call.tables.rules.friendLimit;
    // A resident's list never fills up: the whole limit is free however many friendships it has.
    if (residents::includes(call.world, player)) return limit;
    // The size is made signed first, so that with a limit of 30 a list of 31 gives -1 and not a
    // huge number.
    return limit - static_cast<int>(call.world.friendships.of(player).size());
}

void getFriends(Call& call) {
    Json& list = call.reply["f"] = Json::array();
    for (const auto& [id, relation] : call.world.friendships.of(call.account.id)) {
        list.push_back(friendBlock(call, call.world.accounts.get(id), relation));
    }
}

// Friends are left out, as the client offers them from its own list.
void getGuests(Call& call) {
    Json& list = call.reply["g"] = Json::array();
    // Leaves enough ids after the skips below, which drop the player and up to friendLimit
    // friends. With a limit of 30 it asks for 36, so that 5 remain.
    const int enough = kGuestsOffered + call.tables.rules.friendLimit + 1;
    for (const std::string& id : call.world.accounts.nearRank(call.account.rank, enough)) {
        const Relation relation = call.world.friendships.between(call.account.id, id);
        if (id == call.account.id || relation == Relation::Friend) continue;
        list.push_back(friendBlock(call, call.world.accounts.get(id), relation));
        if (std::ssize(list) == kGuestsOffered) break;
    }
}

void search(Call& call) {
    const auto other = call.world.accounts.find(call.args.text("sid"));
    // The player's own id counts as not found. The test for an empty result comes first, since the
    // id is read through it.
    require(other && other->id != call.account.id, "no such player", kNotFound);
    call.reply["f"] = friendBlock(call, *other, call.world.friendships.between(call.account.id, other->id));
}

void send(Call& call) {
    const std::string& other = call.args.text("uniq");
    require(other != call.account.id && call.world.accounts.find(other), "no such player");
    const Relation relation = call.world.friendships.between(call.account.id, other);
    require(relation != Relation::Friend, "they are friends already", kAlreadyFriends);
    require(relation != Relation::AskedByMe, "the request is already out", kAlreadyAsked);
    require(relation != Relation::AskedMe, "the other has asked first", kAlreadyAskedMe);
    // Only the asker's list must have room. The other's list may go past its limit through
    // requests, and confirm is where both must fit.
    require(roomInList(call, call.account.id) > 0, "the friend list is full", kListIsFull);
    call.world.friendships.ask(call.account.id, other, call.now);
    getFriends(call);
}

// With a limit of 30, a list of 30 that includes this request has 0 left and still passes; a list
// of 31 is refused.
void confirm(Call& call) {
    const std::string& other = call.args.text("uniq");
    require(call.world.friendships.between(call.account.id, other) == Relation::AskedMe, "no such request");
    // The request already has its place in both lists.
    require(roomInList(call, call.account.id) >= 0 && roomInList(call, other) >= 0, "a friend list is full",
            kListIsFull);
    // The one who asked comes first, as in ask(), so the ids stand the other way round than in the
    // check above.
    call.world.friendships.accept(other, call.account.id);
    getFriends(call);
}

void part(Call& call) {
    call.world.friendships.part(call.account.id, call.args.text("uniq"));
    getFriends(call);
}

}  // namespace

std::vector<Operation> friendOperations() {
    return {{"/friend/get", getFriends}, {"/friend/get_guest", getGuests}, {"/friend/search", search},
            {"/friend/send", send},      {"/friend/confirm", confirm},     {"/friend/delete", part}};
}

}  // namespace server
