/*
 * Sends the server requests that a dishonest, hasty or repeating client might send, and checks
 * both the status and that nothing was gained. The fixture supplies a well-stocked player, a
 * snapshot of what a player owns and a helper that compares snapshots around refused requests.
 * Several tests then send the honest form of the same request, which shows that the refusal came
 * from the broken rule and not from a faulty setup. The later tests turn to repeats, rerolled
 * rooms, odd spellings of ids and two buyers at once.
 */
#include <fmt/core.h>

#include <future>
#include <iomanip>

#include "common/StoreReceipt.h"
#include "tests/server/ServerTest.h"

namespace {

// One request that has to fail. The first text is printed when it does not, and the last is JSON
// that is parsed just before it is sent.
struct Cheat {
    const char* what;
    const char* path;
    const char* request;
};

class CheatTest : public ServerTest {
protected:
    /// Creatures 1 to 3 are the starters, in a unit.
    Player veteran(int rank = 10, int money = 5000) {
        // The requests below name these creatures by number, and the numbers follow from the order
        // of this list. A new creature therefore belongs at the end; one put in the middle would
        // shift the later ones and let requests fail for a reason other than the one they are
        // named after.
        return player({.rank = rank,
                       .money = money,
                       .premium = 60,
                       .questProgress = 2,
                       .creatures = {/* 4 */ {13},
                                     /* 5 */ {13},
                                     /* 6 */ {.species = 13, .locked = true},
                                     /* 7 */ {13, 30},
                                     /* 8 */ {101},
                                     /* 9 */ {.species = 10, .limitBreaks = 3},
                                     /* 10 */ {.species = 1, .overClocks = 3},
                                     /* 11 */ {121},
                                     /* 12 */ {.species = 2, .skills = {{101, 3}}},
                                     /* 13 */ {13}},
                       .items = {{1002, 1}, {1003, 150}, {2001, 1}, {3001, 9}},
                       .skills = {{101, 1}, {301, 1}}});
    }

    // Collects the replies about all that a player owns into one object, keyed by path, so that
    // two moments can be compared as a whole. The "ss" entry is taken out so that it cannot make
    // two snapshots differ.
    Json belongings(const Player& owner) const {
        Json all;
        for (const char* path :
             {"/auth/start", "/mob/get", "/mob/get_skill", "/unit/get", "/item/get", "/skill/get", "/mission/get"}) {
            all[path] = ok(owner, path);
            all[path].erase("ss");
        }
        return all;
    }

    // Sends each request and compares the belongings with the single snapshot taken at the start.
    // The diff is an empty list when nothing has changed, and otherwise the failure shows what
    // did. The ASSERT leaves the helper at the first change, because the requests after it would
    // be judged against a state that no longer holds.
    void expectRefused(const Player& cheater, std::initializer_list<Cheat> cheats) {
        const Json before = belongings(cheater);
        for (const Cheat& cheat : cheats) {
            EXPECT_EQ(statusOf(cheater, cheat.path, Json::parse(cheat.request)), 400) << cheat.what;
            ASSERT_EQ(Json::diff(before, belongings(cheater)), Json::array()) << cheat.what;
        }
    }
};

TEST_F(CheatTest, ABrokenRuleIsRefusedAndChangesNothing) {
    // Gives another player a creature with the number 20. The veteran's own numbers end at 13, so
    // the first request names a creature that exists, but not in the veteran's hands.
    player({.creatures = std::vector<TestServer::Creature>(20, {13})});
    // Each request breaks one rule that is hard to see from the numbers alone. Creature 9 has
    // three limit breaks, so two more pass the stop, while one more is allowed in the next test.
    // The count 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits. The price of 99 items
    // at 2000000000 is 198000000000, far beyond an int. Creatures 4 and 5 are both of species 13,
    // so a request that names only one of them is a material short.
    expectRefused(veteran(),
                  {{"another player's creature", "/action/mix", R"({"base":1,"mobs":[20]})"},
                   {"the same material twice", "/action/mix", R"({"base":1,"mobs":[4,4]})"},
                   {"the base as its own material", "/action/mix", R"({"base":4,"mobs":[4]})"},
                   {"a locked material", "/action/mix", R"({"base":1,"mobs":[4,6]})"},
                   {"a material in a unit", "/action/mix", R"({"base":1,"mobs":[2]})"},
                   {"a base at its cap", "/action/mix", R"({"base":7,"mobs":[4]})"},
                   {"a material as base", "/action/mix", R"({"base":8,"mobs":[4]})"},
                   {"evolving too early", "/action/evo", R"({"base":13,"to":14,"mobs":[4,5]})"},
                   {"evolving into anything", "/action/evo", R"({"base":7,"to":33,"mobs":[4,5]})"},
                   {"evolving with a material short", "/action/evo", R"({"base":7,"to":14,"mobs":[4]})"},
                   {"a limit break past the stop", "/action/unlimit", R"({"base":9,"count":2})"},
                   {"a limit break of a common creature", "/action/unlimit", R"({"base":1,"count":1})"},
                   {"a negative limit break", "/action/unlimit", R"({"base":9,"count":-1})"},
                   {"a fourth over-clock", "/action/spec_up", R"({"base":10,"mob":11})"},
                   {"an over-clock with a stranger", "/action/spec_up", R"({"base":1,"mob":4})"},
                   {"selling one creature twice", "/mob/sell", R"({"mobs":[4,4]})"},
                   {"selling the leader", "/mob/sell", R"({"mobs":[1]})"},
                   {"an empty unit", "/unit/set_unit", R"({"unit":1,"mobs":[]})"},
                   {"a member twice", "/unit/set_unit", R"({"unit":1,"mobs":[1,1]})"},
                   {"a sixth unit", "/unit/set_unit", R"({"unit":6,"mobs":[1]})"},
                   {"a skill that the species cannot carry", "/mob/set_skill", R"({"mob":9,"skill":301})"},
                   {"a skill without a slot", "/mob/set_skill", R"({"mob":4,"skill":301})"},
                   {"a skill that is set", "/mob/set_skill", R"({"mob":1,"skill":101})"},
                   {"a skill that is not owned", "/mob/set_skill", R"({"mob":1,"skill":304})"},
                   {"a fourth skill level", "/mob/upd_skill", R"({"mob":12,"skill":101})"},
                   {"one option used twice", "/skill/make", R"({"base":1002,"item":[2001,2001]})"},
                   {"an option as base", "/skill/make", R"({"base":2001,"item":[]})"},
                   {"a quest ahead of the progress", "/quest/start_s", R"({"quest":3,"unit":1})"},
                   {"an event of tomorrow", "/quest/start_s", R"({"quest":1051,"unit":1})"},
                   {"an event without its key", "/quest/start_s", R"({"quest":1021,"unit":1})"},
                   {"a room for a single-only event", "/quest/make_room", R"({"quest":1011,"mob":1})"},
                   {"a continue outside a battle", "/quest/q_continue", "{}"},
                   {"a negative draw", "/gacha/start", R"({"group":1,"count":-10})"},
                   {"a count that wraps to 1", "/gacha/start", R"({"group":1,"count":4294967297})"},
                   {"a draw without a ticket", "/gacha/start", R"({"group":2,"count":1})"},
                   {"the trial again", "/gacha/pre_commit", "{}"},
                   {"a huge box", "/shop/ex_box", R"({"count":2147483647})"},
                   {"a refill when full", "/shop/buy_stamina", "{}"},
                   {"no friend points", "/shop/buy", R"({"id":1001})"},
                   {"a negative purchase", "/market/buy", R"({"id":"1","count":-1})"},
                   {"listing more than is owned", "/market/open", R"({"item":2001,"count":2,"money":100})"},
                   {"listing a hundred", "/market/open", R"({"item":1003,"count":100,"money":100})"},
                   {"a price that overflows", "/market/open", R"({"item":1003,"count":99,"money":2000000000})"},
                   {"listing what cannot be sold", "/market/open", R"({"item":3001,"count":1,"money":100})"},
                   {"settling a resident's listing", "/market/close", R"({"id":"1"})"},
                   {"a mission not achieved", "/mission/clear", R"({"gid":4})"},
                   {"a request that was never made", "/friend/confirm", R"({"uniq":"100000007"})"},
                   {"a name of one character", "/setting/confirm", R"({"name":"あ","msg":""})"},
                   {"a line break in a message", "/setting/confirm", R"({"name":"ねじ子","msg":"a\nb"})"},
                   {"a short password", "/setting/set_cpass", R"({"cpass":"12345"})"},
                   {"a text for a number", "/mob/set_lock", R"({"mob":"1","lock":1})"}});
}

TEST_F(CheatTest, RankAndMoneyAreAllThatStandInTheWayOfTheHonestRequests) {
    const std::initializer_list<Cheat> ranked = {{"evolution", "/action/evo", R"({"base":7,"to":14,"mobs":[4,5]})"},
                                                 {"limit break", "/action/unlimit", R"({"base":9,"count":1})"},
                                                 {"over-clock", "/action/spec_up", R"({"base":1,"mob":11})"},
                                                 {"listing", "/market/open", R"({"item":1003,"count":9,"money":100})"},
                                                 {"making", "/skill/make", R"({"base":1002,"item":[2001]})"}};
    const Cheat fusion = {"fusion", "/action/mix", R"({"base":1,"mobs":[8]})"};
    // Rank 2 with plenty of money fails on the rank alone.
    expectRefused(veteran(2), ranked);
    // Here the rank is high enough and the money is short. The reverse iterator picks the last
    // entry of the list, the making of a skill, so that entry has to stay last.
    expectRefused(veteran(10, 19), {fusion, *std::rbegin(ranked)});

    // The sum is exactly what the six requests cost together, so the money ends at 0 and a change
    // to any single price shows up here.
    const Player honest = veteran(10, 1520);
    for (const Cheat& request : ranked) ok(honest, request.path, Json::parse(request.request));
    ok(honest, fusion.path, Json::parse(fusion.request));
    const auto state = stateOf(honest);
    EXPECT_EQ(state.money, 0);
    EXPECT_EQ(state.skills.at(111), 1);
    EXPECT_EQ(state.items, (std::map<int, int>{{1001, 1}, {1003, 141}, {3001, 8}}));
    // Of 13 creatures four are used up: 4 and 5 by the evolution, 11 by the over-clock and 8 by
    // the fusion. The limit break takes one of item 3001 instead of a creature.
    EXPECT_EQ(state.creatures.size(), 9u);
}

TEST_F(CheatTest, ARepeatCountsOnce) {
    const Player hero = player({.counters = {{91, 1}}});
    const std::string receipt = common::StoreReceipt::issue("voz_30", kMondayNoon).toText();
    Json purchase = {{"code", hero.code},
                     {"receipt", receipt},
                     {"signature", common::StoreReceipt::sign(receipt, settings.storeReceiptKey)}};
    // Started ahead of the loop, so that the first row has a quest to finish.
    ok(hero, "/quest/start_s", {{"quest", 1}, {"unit", 1}});

    for (const auto& [path, request, repeatStatus] : {std::tuple{"/quest/result", Json{{"quest", 1}}, 200},
                                                      {"/purchase/finish_and", purchase, 200},
                                                      {"/info/open", {{"id", 1}}, 200},
                                                      {"/mission/clear", {{"gid", 17}}, 400}}) {
        // Taken anew in each round, because the rows before have already changed the player. The
        // first sending must change something, or the comparison after the repeat would prove
        // nothing. A repeat may be answered with 200 or 400, but the belongings stay the same
        // either way.
        const Json before = belongings(hero);
        ok(hero, path, request);
        const Json once = belongings(hero);
        EXPECT_NE(once, before) << path;
        EXPECT_EQ(statusOf(hero, path, request), repeatStatus) << path;
        EXPECT_EQ(belongings(hero), once) << path;
    }

    const Player thief = player();
    // The receipt and its signature still match, but the hero has already cashed them in, so
    // another account gets nothing for them.
    purchase["code"] = thief.code;
    EXPECT_EQ(wire.post("/purchase/finish_and", purchase)["stat"], 400);
    // A new receipt for another product, sent with the signature of the old one, which does not
    // fit its text.
    purchase["receipt"] = common::StoreReceipt::issue("voz_360", kMondayNoon).toText();
    EXPECT_EQ(wire.post("/purchase/finish_and", purchase)["stat"], 400);
    EXPECT_EQ(stateOf(thief).premium, 0);
}

TEST_F(CheatTest, AHostCannotRerollDropsForFreeOrHoardRooms) {
    const Player host = player({.rank = 60, .questProgress = 25});
    const auto make = [&](int quest) { return ok(host, "/quest/make_room", {{"quest", quest}, {"mob", 1}}); };
    const auto close = [&](const Json& made) {
        return statusOf(host, "/quest/close_room", {{"room", made["r"]["rx"]}});
    };
    // Fixes the chance, so that the comparison of the four battles below does not depend on luck.
    server.setSeed(1);
    const Json first = make(10);
    // Making the room again without playing it gives the same "e", so a host cannot try until a
    // better one comes up.
    for (int again = 0; again < 5; ++again) EXPECT_EQ(make(10)["e"], first["e"]);
    EXPECT_EQ(close(first), 400) << "a later room has replaced it";

    // Once a room is closed the next one is rolled afresh. Four battles must therefore show more
    // than one "e", while repeats among them are allowed.
    std::set<Json> paidFor;
    for (int battle = 0; battle < 4; ++battle) {
        const Json made = make(10);
        ASSERT_EQ(close(made), 200);
        paidFor.insert(made["e"]);
    }
    EXPECT_GT(paidFor.size(), 1u);

    server.grant(host.id, {.rank = 60});
    // The room is made while its event is open and closed a day later. The event is checked again
    // at the close, so a room cannot be kept for later.
    const Json ofToday = make(1041);
    server.advanceTime(kDay);
    EXPECT_EQ(close(ofToday), 400) << "its event is over";
}

// The client names counters and listings in plain decimal, as the server wrote them to it. Another spelling names
// nothing: a counter confirmed under the name that the client did not send would stay pending there for ever.
TEST_F(CheatTest, OnlyPlainDecimalNamesACounterOrAListing) {
    constexpr int kFusions = 15;
    const Player seller = veteran();
    const Player buyer = player({.rank = 3, .money = 4000});
    ok(buyer, "/item/get", {{"ds", Json::object()}});  // The first reply tells the rank.

    // The braces are replaced by the counter's number or by the listing's id, so "0{}" turns 15
    // into "015" and "{}.0" into "15.0". The last two spellings have no braces; fmt ignores the
    // spare argument and they are sent as they stand.
    for (const char* spelling :
         {"{}abc", "{}e5", "{}.0", " {}", "{} ", "\t{}", "{}\n", "+{}", "0{}", "0x{}", "-0", ""}) {
        const std::string counter = fmt::format(fmt::runtime(spelling), kFusions);
        const Json reply = ok(buyer, "/item/get", {{"ds", {{counter, 3}}}});
        // A reply without "ds" counts as an empty one, so both ways of telling nothing are
        // accepted.
        EXPECT_EQ(reply.value("ds", Json::object()), Json::object()) << "counter " << std::quoted(counter);
        EXPECT_EQ(stateOf(buyer).counters[kFusions], 0) << "counter " << std::quoted(counter);

        // Above what the residents pay, so that nobody else buys it.
        ok(seller, "/market/open", {{"item", 1003}, {"count", 1}, {"money", 1000}});
        // The listing just opened is the last one in the seller's list.
        const std::string listing = ok(seller, "/market/my")["mk"].back()["x"];
        const std::string id = fmt::format(fmt::runtime(spelling), listing);
        EXPECT_EQ(statusOf(buyer, "/market/buy", {{"id", id}, {"count", 1}}), 311) << "listing " << std::quoted(id);
        EXPECT_EQ(statusOf(seller, "/market/close", {{"id", id}}), 400) << "listing " << std::quoted(id);
        // The plain id still closes the listing, so none of the odd spellings touched it, and it
        // yields 0 because nothing was sold.
        EXPECT_EQ(ok(seller, "/market/close", {{"id", listing}})["r"], 0) << "listing " << std::quoted(id);
        // Now that it is settled, its plain id names no listing either, and is answered alike.
        EXPECT_EQ(statusOf(buyer, "/market/buy", {{"id", listing}, {"count", 1}}), 311) << "listing " << listing;
        EXPECT_EQ(statusOf(seller, "/market/close", {{"id", listing}}), 400) << "listing " << listing;
    }
    // The client sends an id as the text that it was given; one of another kind, even the listing's number, names none.
    ok(seller, "/market/open", {{"item", 1003}, {"count", 1}, {"money", 1000}});
    const std::string listing = ok(seller, "/market/my")["mk"].back()["x"];
    // The same id as a whole number, as a floating-point number and wrapped in a list or an
    // object, along with values that are no id at all.
    for (const Json& id : {Json(std::stoi(listing)), Json(std::stod(listing)), Json(true), Json(nullptr),
                           Json::array({listing}), Json({{"x", listing}})}) {
        EXPECT_EQ(statusOf(buyer, "/market/buy", {{"id", id}, {"count", 1}}), 311) << "listing " << id.dump();
        EXPECT_EQ(statusOf(seller, "/market/close", {{"id", id}}), 400) << "listing " << id.dump();
    }
    EXPECT_EQ(ok(seller, "/market/close", {{"id", listing}})["r"], 0);
    EXPECT_EQ(stateOf(buyer).money, 4000);

    // The counterpart to the refusals: the plain name is accepted, and the purchase takes the
    // buyer from 4000 to 3000. Rank and money were thus sufficient all along, and only the
    // spelling stood in the way.
    EXPECT_EQ(ok(buyer, "/item/get", {{"ds", {{std::to_string(kFusions), 3}}}})["ds"][std::to_string(kFusions)], 3);
    ok(seller, "/market/open", {{"item", 1003}, {"count", 1}, {"money", 1000}});
    ok(buyer, "/market/buy", {{"id", ok(seller, "/market/my")["mk"].back()["x"]}, {"count", 1}});
    EXPECT_EQ(stateOf(buyer).money, 3000);
}

TEST_F(CheatTest, OfTwoBuyersOnlyOneGetsTheLastItem) {
    const Player seller = veteran();
    ok(seller, "/market/open", {{"item", 1002}, {"count", 1}, {"money", 4000}});
    // The same object serves for buying and, at the end, for settling the listing.
    const Json order = {{"id", ok(seller, "/market/my")["mk"][0]["x"]}, {"count", 1}};
    const Player first = player({.rank = 3, .money = 4000});
    const Player second = player({.rank = 3, .money = 4000});

    auto other = std::async([&] { return statusOf(first, "/market/buy", order); });
    // The elements of a braced list are evaluated from left to right, so the second order is sent
    // before the first is waited for. The other way round, the two orders could not overlap. A set
    // is compared because either buyer may win.
    const std::set<int> statuses = {statusOf(second, "/market/buy", order), other.get()};
    EXPECT_EQ(statuses, (std::set{200, 311}));
    // The buyers start with 8000 between them and one of them pays 4000, whoever it is. The item
    // is counted over both in the same way, where a buyer without an entry reads as 0.
    EXPECT_EQ(stateOf(first).money + stateOf(second).money, 4000);
    EXPECT_EQ(stateOf(first).items[1002] + stateOf(second).items[1002], 1);
    // The seller receives the price less a twentieth: 4000 - 200 = 3800. Once paid out, the
    // listing is gone and cannot be settled again.
    EXPECT_EQ(ok(seller, "/market/close", order)["r"], 3800);
    EXPECT_EQ(statusOf(seller, "/market/close", order), 400);
}

}  // namespace
