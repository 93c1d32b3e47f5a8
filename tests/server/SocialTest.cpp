/*
 * These tests drive the server as several players at once and check how they affect each other
 * through co-op rooms, friend requests, guests and the market. Each one makes its players with the
 * fixture, sends requests through `ok` or `statusOf`, and reads back answers and stored state.
 * Time matters in several of them, so they move the server's clock with `advanceTime` instead of
 * waiting. Steps within a test build on the ones before, so their order is part of what is tested.
 */
#include "tests/server/ServerTest.h"

namespace {

class SocialTest : public ServerTest {
protected:
    /// Returns the request that names the room.
    Json openRoom(const Player& host, Json request = {{"quest", 1}, {"mob", 1}}) {
        // Kept as a whole, because tests compare what a guest receives with what the host was
        // given here.
        made = ok(host, "/quest/make_room", std::move(request));
        const Json room = {{"room", made["r"]["rx"]}};
        ok(host, "/quest/open_room", room);
        return room;
    }

    size_t roomsFound(const Player& seeker, Json query) { return ok(seeker, "/quest/get_room", query)["r"].size(); }

    // The answer to the latest `make_room`. A second `openRoom` in the same test overwrites it.
    Json made;
};

TEST_F(SocialTest, ARoomGivesEveryoneTheSameBattleAndPaysOnlyThoseWhoFought) {
    const Player host = player({.questProgress = 5});
    const Player guest = player();
    ok(host, "/setting/confirm", {{"name", "ホスト"}, {"msg", "3人募集"}});
    const Json room = openRoom(host, {{"quest", 5}, {"mob", 2}});
    EXPECT_EQ(made["r"]["c"], "　3人募集");
    Json joined = ok(guest, "/quest/check_room", room);
    EXPECT_EQ(joined["e"], made["e"]);
    EXPECT_NE(joined["r"]["rx"], made["r"]["rx"]) << "each has a pass of their own";
    // With the one field that must differ made equal, the rest of the room can be compared in a
    // single check.
    joined["r"]["rx"] = made["r"]["rx"];
    EXPECT_EQ(joined["r"], made["r"]);
    // The battle has not begun, so a result asked for now carries no drops.
    EXPECT_FALSE(ok(guest, "/quest/result", {{"quest", 5}}).contains("d"));
    EXPECT_EQ(statusOf(guest, "/quest/close_room", room), 400);

    // With the first guest these two make three, and the host is the fourth member, so the next
    // player is turned away.
    ok(player(), "/quest/check_room", room);
    ok(player(), "/quest/check_room", room);
    EXPECT_EQ(statusOf(player(), "/quest/check_room", room), 400);

    // A host may reopen a closed room and close it again. The stamina checked below is the total
    // after both closings.
    for (const char* path : {"/quest/close_room", "/quest/open_room", "/quest/close_room"}) ok(host, path, room);
    EXPECT_EQ(stateOf(host).stamina, 14);
    EXPECT_EQ(stateOf(guest).stamina, 20);
    // Even a player who was already in the room cannot check in again once it is closed.
    EXPECT_EQ(statusOf(guest, "/quest/check_room", room), 400);

    std::vector<int> shown;
    for (const Json& wave : made["e"]) {
        for (const Json& enemy : wave) {
            // A `p` of 0 brings nothing, so it is left out. The others must come back as drops in
            // the same order, wave by wave.
            if (enemy["p"] != 0) shown.push_back(enemy["p"]);
        }
    }
    for (const Player& member : {host, guest}) {
        Json result = ok(member, "/quest/result", {{"quest", 5}});
        std::vector<int> paid;
        for (const Json& drop : result["d"]) paid.push_back(drop["t"]);
        EXPECT_EQ(paid, shown);
    }
    // Quest 5 was the host's furthest, so winning it moves the host on to 6. The guest fought the
    // same battle and still stands at 1.
    EXPECT_EQ(stateOf(host).questProgress, 6);
    EXPECT_EQ(stateOf(guest).questProgress, 1);
}

TEST_F(SocialTest, RoomsAreFoundByKindQuestAndWordWhileTheirHostWaits) {
    const Player host = player();
    const Player seeker = player();
    const Json room = openRoom(host);
    openRoom(player(), {{"quest", 1}, {"mob", 1}, {"word", "007"}});
    // Two rooms are open, but a search without a word finds just one of them.
    EXPECT_EQ(roomsFound(seeker, {{"mode", 1}}), 1u);
    EXPECT_EQ(roomsFound(seeker, {{"mode", 2}}), 0u);
    EXPECT_EQ(roomsFound(seeker, {{"quest", 2}}), 0u);
    EXPECT_EQ(roomsFound(seeker, {{"quest", 1}, {"word", "007"}}), 1u);
    // Words are compared as text, not as numbers, so "7" does not find "007".
    EXPECT_EQ(roomsFound(seeker, {{"quest", 1}, {"word", "7"}}), 0u);

    // A room whose host has not been heard from for 61 seconds is neither listed nor open to join.
    // Sending `open_room` again brings it back.
    server.advanceTime(61);
    EXPECT_EQ(roomsFound(seeker, {{"quest", 1}}), 0u);
    EXPECT_EQ(statusOf(seeker, "/quest/check_room", room), 400);
    ok(host, "/quest/open_room", room);
    EXPECT_EQ(roomsFound(seeker, {{"quest", 1}}), 1u);
    ok(host, "/quest/cancel_room", room);
    EXPECT_EQ(statusOf(seeker, "/quest/check_room", room), 400);
    EXPECT_EQ(stateOf(host).stamina, 20);
}

TEST_F(SocialTest, EachFriendRefusalHasItsStatus) {
    const Player hero = player();
    const Player other = player();
    const Json toHero = {{"uniq", hero.id}};
    const Json toOther = {{"uniq", other.id}};
    EXPECT_EQ(statusOf(hero, "/friend/search", {{"sid", "100000000"}}), 311);
    EXPECT_EQ(ok(hero, "/friend/send", toOther)["f"][0]["fs"], 2);
    EXPECT_EQ(statusOf(hero, "/friend/send", toOther), 312);
    // The request already runs the other way, which has a status of its own and does not count as
    // a repeat.
    EXPECT_EQ(statusOf(other, "/friend/send", toHero), 313);
    EXPECT_EQ(ok(other, "/friend/confirm", toHero)["ds"]["50"], 1);
    EXPECT_EQ(statusOf(hero, "/friend/send", toOther), 311);

    // Twenty-nine entries and the friend made above come to thirty, and that fills the hero's
    // list.
    for (int request = 1; request < 30; ++request) server.befriend(player().id, hero.id, false);
    const Player late = player();
    EXPECT_EQ(statusOf(hero, "/friend/send", {{"uniq", late.id}}), 310);
    // A full list does not stop others from asking. It stops the hero from confirming, until a
    // deletion frees a place.
    ok(late, "/friend/send", toHero);
    EXPECT_EQ(statusOf(hero, "/friend/confirm", {{"uniq", late.id}}), 310);
    ok(hero, "/friend/delete", toOther);
    ok(hero, "/friend/confirm", {{"uniq", late.id}});
    // Deleting works on both sides: the hero was this player's one friend.
    EXPECT_TRUE(ok(other, "/friend/get")["f"].empty());
}

TEST_F(SocialTest, AFriendRestsAnHourAfterBeingAGuestAndBothEarnPoints) {
    const Player hero = player();
    const Player lender = player();
    server.befriend(hero.id, lender.id);
    const Json start = {{"quest", 1}, {"unit", 1}, {"friend", lender.id}};
    ok(hero, "/quest/start_s", start);
    EXPECT_EQ(ok(hero, "/quest/result", {{"quest", 1}})["u"]["fp"], 20);
    EXPECT_EQ(stateOf(lender).friendPoints, 20);
    // The hour counts from the moment the guest was used, and the tolerance allows for time that
    // passes between the requests.
    EXPECT_NEAR(ok(hero, "/friend/get")["f"][0]["fe"], server.time() + 3600, 30);
    EXPECT_EQ(statusOf(hero, "/quest/start_s", start), 400);
    server.advanceTime(3600);
    ok(hero, "/quest/start_s", start);
}

TEST_F(SocialTest, ResidentsComeAsGuestsAndAnswerInTheirOwnTime) {
    const Player hero = player();
    EXPECT_EQ(ok(hero, "/friend/get_guest")["g"].size(), 5u);
    for (const char* resident : {"100000004", "100000007"}) ok(hero, "/friend/send", {{"uniq", resident}});
    EXPECT_EQ(ok(hero, "/friend/get")["f"][0]["fs"], 2);
    // After a minute one resident has accepted and the other has not, so their answers do not come
    // together.
    server.advanceTime(60);
    Json friends = ok(hero, "/friend/get")["f"];
    EXPECT_EQ(friends[0]["fs"], 3);
    EXPECT_EQ(friends[1]["fs"], 2);
}

TEST_F(SocialTest, ResidentsBuyOnlyWhatIsFairlyPriced) {
    const Player hero = player({.rank = 5, .money = 0, .items = {{2001, 60}}});
    const auto list = [&](int price) {
        return statusOf(hero, "/market/open", {{"item", 2001}, {"count", 10}, {"money", price}});
    };
    for (const int price : {200, 201, 900, 900, 900}) EXPECT_EQ(list(price), 200);
    // Five lots of 10 leave 10 of the 60 items, so this refusal comes from the number of listings
    // and not from a lack of stock.
    EXPECT_EQ(list(200), 312);

    // In three spans of 300 seconds the lot at 200 sells three pieces, from 10 down to 7, while
    // the one at 201 sells none.
    server.advanceTime(3 * 300);
    Json mine = ok(hero, "/market/my")["mk"];
    EXPECT_EQ(mine[0]["c"], 7);
    EXPECT_EQ(mine[1]["c"], 10);
    EXPECT_EQ(statusOf(hero, "/market/buy", {{"id", mine[0]["x"]}, {"count", 1}}), 310);
    Json settled = ok(hero, "/market/close", {{"id", mine[0]["x"]}});
    // Three pieces at 200 make 600, and the seller receives 5 percent less.
    EXPECT_EQ(settled["u"]["m"], 570);
    // The 7 unsold pieces return to the 10 that were never listed.
    EXPECT_EQ(settled["i"], Json::parse(R"([{"i":2001,"c":17}])"));
    EXPECT_EQ(settled["mk"].size(), 4u);
}

}  // namespace
