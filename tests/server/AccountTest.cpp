/*
 * Plays an account's life through the server's requests, from registration and the tutorial to new
 * days, hand-over, stamina and ranks, and then compares the server's own JSON writers with the
 * library. A request may carry counters under "ds", and the "ds" of the reply tells what the
 * server holds for them, which shows whether a claim was accepted. Time is moved with advanceTime,
 * and a restart shows what was stored rather than merely held in memory.
 */
#include "server/Files.h"
#include "server/storage/Documents.h"
#include "tests/server/ServerTest.h"

namespace {

class AccountTest : public ServerTest {
protected:
    // Makes an object such as {"90": 2}, the tutorial step in the form in which requests carry it
    // under "ds".
    static Json step(int number) { return {{"90", number}}; }
};

TEST_F(AccountTest, TutorialStepsAreStoredOnlyWithWhatEarnsThem) {
    Json registered = wire.post("/auth/regist", {{"name", "ねじ子"}, {"ds", step(1)}});
    ASSERT_EQ(registered["c"].get<std::string>().size(), 32u);
    EXPECT_EQ(registered["ds"]["90"], 1);
    Player hero{registered["c"], "", registered["xx"]};
    hero.id = ok(hero, "/auth/start")["i"];
    EXPECT_EQ(hero.id.size(), 9u);
    // Asking for the items does not earn step 2, so the answer stays at 1. The same claim is
    // accepted below, where it comes with a quest's result.
    EXPECT_EQ(ok(hero, "/item/get", {{"ds", step(2)}})["ds"]["90"], 1);

    ok(hero, "/quest/start_s", {{"quest", 1}, {"unit", 1}});
    // The running quest has to be in storage by now, or the result that follows would have no
    // quest to belong to.
    server.restart();
    Json result = ok(hero, "/quest/result", {{"quest", 1}, {"ds", step(2)}});
    EXPECT_EQ(result["ds"]["90"], 2);
    const int spare = result["m"][0]["x"];

    // A refused action still settles the counters sent with it: 90 is answered with the stored 2,
    // because nothing was fused, while 15 is accepted as 1.
    Json refused = call(hero, "/action/mix", {{"base", 1}, {"mobs", {2}}, {"ds", {{"90", 3}, {"15", 1}}}});
    EXPECT_EQ(refused["stat"], 400);
    EXPECT_EQ(refused["ds"], (Json{{"90", 2}, {"15", 1}}));
    Json fused = ok(hero, "/action/mix", {{"base", 1}, {"mobs", {spare}}, {"ds", step(3)}});
    EXPECT_EQ(fused["ds"]["90"], 3);
    EXPECT_GT(fused["m"]["v"], 1);

    ok(hero, "/gacha/pre_begin");
    const int lastDrawn = ok(hero, "/gacha/pre_begin")["m"]["i"];
    // The second commit repeats the first word for word. It must return the creature of the latest
    // draw again and must not store another one, which the count after the loop checks.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Json kept = ok(hero, "/gacha/pre_commit", {{"ds", step(4)}});
        EXPECT_EQ(kept["ds"]["90"], 4);
        EXPECT_EQ(kept["m"][0]["i"], lastDrawn);
    }
    EXPECT_EQ(stateOf(hero).creatures.size(), 4u);
    EXPECT_EQ(ok(hero, "/gacha/pre_begin")["m"]["i"], lastDrawn);
    EXPECT_EQ(ok(hero, "/item/get", {{"ds", step(5)}})["ds"]["90"], 5);
    EXPECT_EQ(statusOf(hero, "/gacha/pre_begin"), 400);
    // A step does not go back: claiming 1 after 5 leaves 5.
    EXPECT_EQ(ok(hero, "/item/get", {{"ds", step(1)}})["ds"]["90"], 5);
}

TEST_F(AccountTest, AFirstWinInAnEventStillBringsAMaterialForTheLesson) {
    // Each round uses a fresh account, because only a first win counts here, and eight rounds make
    // it unlikely that a drop left to chance passes by luck. The granted item goes with quest
    // 1021, which CheatTest expects to be refused without its key.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const Player hero = server.makeAccount({.tutorialStep = 1, .grant = {.items = {{4002, 1}}}});
        ok(hero, "/quest/start_s", {{"quest", 1021}, {"unit", 1}});
        EXPECT_EQ(ok(hero, "/quest/result", {{"quest", 1021}, {"ds", step(2)}})["m"].size(), 1u);
    }
}

TEST_F(AccountTest, NoCountersAreVolunteeredBeforeTheLogin) {
    const Player hero = player({.counters = {{12, 4}, {212, 2}}});
    server.advanceTime(kDay);
    EXPECT_FALSE(wire.post("/auth/check", {{"code", hero.code}}).contains("ds"));
    // One request body serves all these paths. None of the replies may carry "ds", although a day
    // has passed and a counter is due to be reset.
    for (const char* path :
         {"/master/mob", "/master/mob_skill", "/master/mob_evo", "/master/skill", "/master/item", "/master/quest",
          "/master/quest_group", "/quest/get_event", "/gacha/get", "/resouce/get_list", "/resouce/get_patch"}) {
        EXPECT_FALSE(ok(hero, path, {{"dir", "006"}, {"ver", 0}}).contains("ds")) << path;
    }
    // The login is the first reply to tell the counters. The new day has set 212 from 2 to 0,
    // while 12 keeps its 4.
    EXPECT_EQ(ok(hero, "/auth/start")["ds"], (Json{{"1", 1}, {"3", 1}, {"12", 4}, {"50", 0}, {"90", 5}, {"212", 0}}));
}

TEST_F(AccountTest, ANewDayBringsABonusAndResetsWhatIsDaily) {
    const Player hero = player({.premium = 100});
    const Json offer = {{"id", 7}};
    EXPECT_FALSE(ok(hero, "/auth/start").contains("b"));
    EXPECT_EQ(ok(hero, "/shop/buy", offer)["ds"]["307"], 1);
    // Claiming 0 for counter 307 must not make room for a second purchase. The reply names the
    // same four counters with the server's values, so that the client's false ones are corrected
    // even though the request fails.
    Json cheated = call(hero, "/shop/buy", {{"id", 7}, {"ds", {{"307", 0}, {"1", 99}, {"3", 99}, {"50", 99}}}});
    EXPECT_EQ(cheated["stat"], 400);
    EXPECT_EQ(cheated["ds"], (Json{{"307", 1}, {"1", 0}, {"3", 1}, {"50", 0}}));
    // The counter that the mission needs arrives in the same request, so it has to be taken in
    // before the mission is judged.
    ok(hero, "/mission/clear", {{"gid", 202}, {"ds", {{"215", 1}}}});

    server.advanceTime(kDay);
    // Exactly the two daily counters that were raised yesterday are told as 0, and already before
    // the day's login.
    EXPECT_EQ(ok(hero, "/shop/get")["ds"], (Json{{"215", 0}, {"307", 0}}));
    EXPECT_EQ(ok(hero, "/auth/start")["b"]["x"], 0);
    EXPECT_FALSE(ok(hero, "/auth/start").contains("b"));
    ok(hero, "/shop/buy", offer);
    // Yesterday's 215 no longer counts, so the mission is refused until the counter is sent anew.
    EXPECT_EQ(statusOf(hero, "/mission/clear", {{"gid", 202}}), 400);
    ok(hero, "/mission/clear", {{"gid", 202}, {"ds", {{"215", 1}}}});
}

TEST_F(AccountTest, TheBannersAreThoseOfTheOpenEvents) {
    const Player hero = player();
    const auto banners = [&] { return ok(hero, "/gacha/get")["e"]; };
    EXPECT_EQ(banners(), (Json{"egg-garden", "hourglass-trial", "treasure-vault", "night-bell"}));
    server.advanceTime(5 * kDay);
    EXPECT_EQ(banners(), (Json{"egg-garden", "hourglass-trial", "treasure-vault", "sea-dragon", "flower-clock"}));
}

TEST_F(AccountTest, HandOverMovesTheAccountAndLimitsGuesses) {
    const Player hero = player();
    EXPECT_EQ(wire.post("/auth/check", {{"code", hero.code}})["xx"], hero.token);
    Json user = ok(hero, "/setting/set_cpass", {{"cpass", "024680"}})["u"];
    EXPECT_EQ(user["cp"], "******");
    const auto restore = [&](const char* password) {
        return wire.post("/auth/restore", {{"ckey", user["ck"]}, {"cpass", password}});
    };

    // Five wrong guesses lock the hand-over. The right password then fails as well, even after a
    // restart, so the count of guesses must be stored; an hour later it is accepted.
    for (int guess = 0; guess < 5; ++guess) EXPECT_EQ(restore("111111")["stat"], 400);
    server.restart();
    EXPECT_EQ(restore("024680")["stat"], 400);
    server.advanceTime(3600);
    Json moved = restore("024680");
    ASSERT_EQ(moved["stat"], 200);
    EXPECT_EQ(wire.post("/auth/check", {{"code", moved["c"]}})["u"]["i"], hero.id);
    // The move gives the account a new code and token under the same id, and the old ones stop
    // working at once.
    EXPECT_EQ(wire.post("/auth/check", {{"code", hero.code}})["stat"], 400);
    EXPECT_EQ(statusOf(hero, "/item/get"), 400);

    // Stopped first, so that the files are read in their final state. The new code, the new token
    // and the password must not be found in them as plain text.
    server.stop();
    for (const auto& file : std::filesystem::directory_iterator(directory.path())) {
        const std::string bytes = server::readFile(file.path()).value_or("");
        for (const std::string secret : {moved["c"], moved["xx"], Json("024680")}) {
            EXPECT_EQ(bytes.find(secret), std::string::npos) << file.path();
        }
    }
}

TEST_F(AccountTest, StaminaComesBackFromTheMomentItLeftFull) {
    const Player hero = player();
    server.advanceTime(1000);
    EXPECT_EQ(ok(hero, "/quest/start_s", {{"quest", 1}, {"unit", 1}})["u"]["s"], 17);
    // The seconds add up from the moment of the spending: 250 gives no point, 310 one, 610 two,
    // and 9610 fills up to 20 and no further. This fits one point per 300 seconds. Counted from
    // the account's creation, a point would fall due at 1200, which is 200 seconds after the
    // spending, and the first row would show 18.
    for (const auto& [seconds, stamina] : {std::pair{250, 17}, {60, 18}, {300, 19}, {9000, 20}}) {
        server.advanceTime(seconds);
        EXPECT_EQ(ok(hero, "/auth/start")["u"]["s"], stamina);
    }
}

TEST_F(AccountTest, NoResultSkipsARankThatOpensSomething) {
    const Player hero = player({.questProgress = 20});
    // The same quest is won three times, and each result stops at the next of these ranks,
    // whatever experience is left over. The bound on "e" is 36, 100 and 400 in turn, and the
    // stamina ends at 22, 24 and 29.
    for (const int rank : {3, 5, 10}) {
        ok(hero, "/quest/start_s", {{"quest", 20}, {"unit", 1}});
        Json user = ok(hero, "/quest/result", {{"quest", 20}})["u"];
        EXPECT_EQ(user["r"], rank);
        EXPECT_LT(user["e"], 4 * rank * rank);
        EXPECT_EQ(user["s"], rank + 19);
        EXPECT_EQ(user["q"], 21);
    }
}

// Every request stores its player's document as written straight from the account; it must be the library's text.
TEST(AccountDocumentTest, IsWrittenAsTheLibraryWritesIt) {
    using server::Account;
    using server::Creature;
    // Filled with what a hand-made writer may get wrong: quotes, a backslash, control characters
    // and negative numbers. The smallest int is written as a difference because 2147483648 itself
    // does not fit in an int.
    Account full{.id = "200000001",
                 .name = "ねじ子 \"二号\"\\",
                 .message = "tab\there\nand \x01 bell \x7f",
                 .restoreId = "abc",
                 .hasPassword = true,
                 .createdAt = -5,
                 .rank = 50,
                 .money = 999'999'999,
                 .premium = -2'147'483'647 - 1};
    full.creatures = {Creature{.id = 1, .species = 7, .locked = true, .skills = {{3, 2}, {4, 1}}}, Creature{.id = 2}};
    full.history = {7, 1, 30};
    // The empty unit in the middle must be kept as an empty list, or the third unit would move up
    // to second place.
    full.units = {{1, 2}, {}, {2}};
    full.items = {{10, 3}, {2, 9999}};
    full.counters = {{90, 4}};
    full.openedNotices = {5};
    full.guestRest = {{"300000002", 60}, {"1", 0}, {"テスト", 7}};
    full.roomSeeds = {{1, -3}};
    full.run = {.quest = 4,
                .drops = {{server::Reward::Kind::Creature, 7, 1}, {server::Reward::Kind::Premium, 0, 5}},
                .room = "r1",
                .isOwn = false,
                .guest = "1"};
    full.lastCatch = {2};
    full.seat = "r1";
    // The default account covers the empty lists and texts that the full one lacks.
    for (const Account& account : {Account{}, full}) {
        EXPECT_EQ(server::documentOf(account), server::Json(account).dump());
        EXPECT_EQ(server::Json::parse(server::documentOf(account)).get<Account>().name, account.name);
    }
    // A text that is not UTF-8 is refused as the library refuses it, rather than stored unreadable; one that is, at
    // the edges of each length, is written as the library writes it.
    for (const char* name : {"\xff", "\xc0\xaf", "\xc2", "\xe0\x9f\xbf", "\xed\xa0\x80", "\xe3\x81", "\xf0\x8f\xbf\xbf",
                             "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "a\x80", "\xe3\x81\x41", "\xf0\x9f\x98"}) {
        // The library's dump throws type_error on invalid UTF-8 by default, so callers can handle
        // both writers alike.
        EXPECT_THROW(server::documentOf(Account{.name = name}), server::Json::type_error)
            << testing::PrintToString(std::string(name));
    }
    for (const char* name : {"\xc2\x80", "\xdf\xbf", "\xe0\xa0\x80", "\xed\x9f\xbf", "\xee\x80\x80", "\xef\xbf\xbf",
                             "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf", "\x7f", "テスター😀"}) {
        const Account account{.name = name};
        EXPECT_EQ(server::documentOf(account), server::Json(account).dump());
    }
}

// Every reply is written by the server's own writer; it must be the library's text.
TEST(AccountDocumentTest, AReplyIsWrittenAsTheLibraryWritesIt) {
    using server::Json;
    // Holds each kind of JSON value, with integers at both ends of the 64-bit range, empty
    // containers, nested lists and a key outside ASCII, since keys need the same care as values.
    const Json reply = {
        {"stat", 200},
        {"u", {{"n", "ねじ子 \"二号\"\\"}, {"cm", "tab\there\nand \x01 \x1f bell \x7f"}, {"r", -2147483648LL}}},
        {"big", 18446744073709551615ULL},
        {"wide", -9223372036854775807LL - 1},
        {"f", 0.1},
        {"none", nullptr},
        {"yes", true},
        {"no", false},
        {"empty", Json::object()},
        {"m", {Json::array(), {1, {{"x", "😀"}}}, "", 0}},
        {"ä", "key"}};
    EXPECT_EQ(server::textOf(reply), reply.dump());
    EXPECT_THROW(server::textOf(Json{{"n", "\xe3\x81"}}), Json::type_error);
}

}  // namespace
