#include <algorithm>
#include <thread>

#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/input/BattleGameOver.h"
#include "Classes/battle/result/BattleResult.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/net/ZqApiQuest.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/LoadingView.h"
#include "common/Prices.h"
#include "platform/core/Files.h"
#include "tests/support/CoopPlayer.h"
#include "tests/support/Journey.h"
#include "tests/support/QuestSteps.h"
#include "tests/support/RelayPeer.h"

// Every device runs the same script, and `number` tells it its part.

namespace {

using questSteps::kFirstGroup;
using questSteps::kFirstQuest;

const std::array<std::string, 5> kNames{"アオイ", "ベニ", "コハク", "ダイチ", "エマ"};
const std::string kTurnedAway = "開催者が募集を締め切りました。";
const std::string kLinkLost = "通信が切断されました。";
constexpr int kPointsPerWin = 30;
constexpr int kPremium = 10;

// The slots of the skills that every leader carries.
constexpr int kSlashAll = 0;
constexpr int kHealAlly = 1;
constexpr int kRallyAll = 2;
constexpr int kTaunt = 3;

std::vector<TestServer::Account> makePlayers(TestServer& server, int count) {
    constexpr std::array kSpecies{1, 4, 6, 14, 29};
    std::vector<TestServer::Account> accounts;
    for (int number = 0; number < count; ++number) {
        const TestServer::Creature leader{
            .species = kSpecies[number], .level = 12, .skills = {{121, 3}, {301}, {403, 2}, {409}}};
        accounts.push_back(server.makeAccount({.name = kNames[number],
                                               .grant = {.rank = 40,
                                                         .premium = kPremium,
                                                         .friendPoints = 0,
                                                         .questProgress = 25,
                                                         .creatures = {leader},
                                                         .units = {{4}}}}));
    }
    return accounts;
}

int winsOf(const TestServer& server, const TestServer::Account& account) {
    return server.account(account.id).friendPoints / kPointsPerWin;
}

/// The first of `party` makes a public room and the others join it in turn. False on a device that stays at home.
bool gather(CoopPlayer& me, const std::vector<int>& party, const std::string& group = kFirstGroup,
            const std::string& quest = kFirstQuest) {
    me.meet();
    for (const int number : party) {
        if (me.number == number && number == party[0]) {
            me.confirmQuest(group, quest);
            me.enterLobby();
        } else if (me.number == number) {
            me.listRooms();
            me.join(kNames[party[0]]);
        }
        me.meet();
    }
    return std::ranges::count(party, me.number) > 0;
}

void attackUntilDecided(CoopPlayer& me) {
    me.fighter.attackUntil([](ZqObjMember&) { return false; });
}

void win(CoopPlayer& me) {
    me.fighter.attackUntilResult();
    me.leaveResults();
}

ZqObjMember& memberAt(CoopPlayer& me, int place) {
    return *me.fighter.battle()->getMember().at(place);
}

// Journey.Coop

void exchangeEmotes(CoopPlayer& me) {
    const auto emote = [](int number) { return Query(fmt::format("800.20{}.png", number)); };
    me.meet();
    me.player.tap(emote(me.number));
    for (int place = 0; place < 4; ++place) {
        BattleMobLayer* party = me.fighter.battle()->getMobLayer();
        me.player.waitFor(emote(place).in(party->viewOf(&memberAt(me, place))));
    }
    me.player.wait(0.3);
    if (me.number < 2) me.player.screenshot(fmt::format("lobby-{}", me.number));
}

void fightWithEverything(CoopPlayer& me) {
    me.fighter.awaitTurn();
    EXPECT_EQ(me.fighter.battle()->getAttacker(), me.fighter.battle()->getMe());
    if (me.number == 1) {
        me.player.wait(2);
        me.player.screenshot("own-turn");
        me.fighter.aimAt(1);
    }
    constexpr std::array kOpenings{kRallyAll, kTaunt, kHealAlly, kSlashAll};
    kOpenings[me.number] == kHealAlly ? me.fighter.skillOn(kHealAlly, 0) : me.fighter.skill(kOpenings[me.number]);
    if (me.number == 2) {
        me.fighter.awaitStep(BattleStep::WaitForCommand);
        me.player.screenshot("another-turn");
    }
    while (me.fighter.attackUntil([](ZqObjMember& member) { return member.getSpecPercent() >= 100; }))
        me.fighter.special();
    me.fighter.awaitResult();
}

void meetByWord(CoopPlayer& me) {
    me.meet();
    if (me.number == 3) {
        me.confirmQuest(kFirstGroup, kFirstQuest);
        me.enterWord("設 定", "2468");
        me.enterLobby();
    }
    me.meet();
    if (me.number == 0) {
        me.listRooms(kFirstGroup, kFirstQuest);
        me.player.answer("合言葉で探すこともできます。");
        me.enterWord("あいことば", "1357");
        me.player.answer("見つかりませんでした。");
        me.enterWord("あいことば", "2468");
        me.join(kNames[3]);
        EXPECT_EQ(me.fighter.battle()->getMe(), &memberAt(me, 1));
    }
    if (me.number == 1) {
        me.listRooms();
        me.player.answer("見つかりませんでした。");
    }
    me.meet();
}

// Journey.CoopFaults

void turnAwayTheFifth(CoopPlayer& me) {
    gather(me, {0, 1, 2});
    if (me.number >= 3) me.listRooms();
    if (me.number == 4) me.player.tap(kNames[0]);
    me.meet();
    if (me.number == 3) me.join(kNames[0]);
    me.meet();
    if (me.number != 4) return me.awaitParty(4);
    me.player.tap("スタート");
    me.player.answer("定員を満たしています。");
    me.player.answer("見つかりませんでした。");
}

/// The kicked player leaves its alert open: its seat must be free all the same.
void kickOneForTheFifth(CoopPlayer& me) {
    me.meet();
    if (me.number == 1) {
        me.player.longTapAt(me.iconOf(2));
        EXPECT_FALSE(me.player.find<AlertView>());
    }
    me.meet();
    if (me.number == 0) {
        me.player.longTapAt(me.iconOf(2));
        me.player.shot("kick");
        me.player.answer("除外しますか？", "はい");
    }
    if (me.number == 2) me.player.waitFor(kTurnedAway);
    if (me.number != 2 && me.number != 4) me.awaitParty(3);
    me.meet();
    if (me.number == 4) {
        me.player.tap("更 新");
        me.join(kNames[0]);
    }
    me.meet();
    if (me.number == 2) return me.leaveAfter(kTurnedAway);
    EXPECT_EQ(memberAt(me, 3).ownerName, kNames[4]);
}

/// An untouched lobby keeps its room listed.
void expectKeptListed(CoopPlayer& me, TestServer& server) {
    server.clearRequests();
    me.player.wait(11);
    EXPECT_GE(server.requestCount("/quest/open_room"), 1);
}

void disband(CoopPlayer& me, TestServer& server) {
    me.meet();
    if (me.number == 2) return;
    if (me.number != 0) return me.leaveAfter(kTurnedAway);
    expectKeptListed(me, server);
    // A call that falls due during the question ends the room's keep-alive, which stays ended after a "no".
    me.player.tap("解 散");
    server.clearRequests();
    me.player.wait(11);
    me.player.answer("ホームに戻りますか？", "いいえ");
    me.player.wait(11);
    EXPECT_EQ(server.requestCount("/quest/open_room"), 0);
    me.player.tap("解 散");
    me.player.answer("ホームに戻りますか？", "はい");
    me.player.waitFor<HomeLayer>();
}

/// The room's close is cut off, and its alert stays open past the keep-alive's call: the lobby comes back without
/// its keep-alive, and a second start goes through.
void closeInVain(CoopPlayer& me, TestServer& server) {
    const bool inRoom = gather(me, {0, 1});
    if (me.number == 0) {
        expectKeptListed(me, server);
        server.fail("/quest/close_room", TestServer::Fault::DropBefore);
        me.player.tap("800.013.png");
        server.clearRequests();
        me.player.wait(11);
        me.player.answer("通信エラーが発生しました。");
        EXPECT_EQ(me.fighter.battle()->getStep(), BattleStep::Lobby);
        me.player.wait(11);
        EXPECT_EQ(server.requestCount("/quest/open_room"), 0);
    }
    me.meet();
    if (!inRoom) return;
    me.startBattle();
    win(me);
}

/// After the first wipe one guest does not wait; the host continues with the other, and gives up after the second.
void wipeTwice(CoopPlayer& me) {
    if (!gather(me, {0, 1, 2}, "Time.5", "終わりの刻")) return;
    me.startBattle();
    me.fighter.attackUntilResult();
    if (me.number == 2) {
        me.player.tapAtUntil(Player::kMiddle, "the question", [&] { return me.player.find<AlertView>() != nullptr; });
        me.player.shot("waiting-for-the-host");
        me.player.answer("もう少し待ちますか？", "いいえ");
        return me.leaveResults();
    }
    if (me.number == 0) {
        me.player.answer("クエスト失敗しました");
        me.player.wait(10);
        me.player.answer("再度挑戦しますか？", "はい");
    }
    me.player.waitUntil("the revival", [&] { return me.fighter.battle()->getStep() != BattleStep::GameOver; });
    EXPECT_FALSE(me.player.find<BattleGameOver>());
    EXPECT_EQ(memberAt(me, 1).hp, memberAt(me, 1).maxHp);
    me.fighter.attackUntilResult();
    if (me.number == 0) {
        me.player.answer("クエスト失敗しました");
        me.player.answer("再度挑戦しますか？", "いいえ");
    }
    me.leaveResults();
}

/// The host is home before its guest has seen the last blow land.
void outrunAGuest(CoopPlayer& me) {
    if (!gather(me, {0, 1})) return;
    me.startBattle();
    attackUntilDecided(me);
    if (me.number == 1) me.freeze();
    win(me);
}

/// Counts the seconds until the condition holds.
double timeUntil(CoopPlayer& me, const std::string& what, const std::function<bool()>& condition) {
    double seconds = -Driver::kFrame;
    me.player.waitUntil(what, [&] { return seconds += Driver::kFrame, condition(); });
    return seconds;
}

void leadTheRemains(CoopPlayer& me) {
    BattleScene* battle = me.fighter.battle();
    me.fighter.attack();
    me.fighter.awaitStep(BattleStep::WaitForCommand);
    EXPECT_NEAR(timeUntil(me, "the idle guest's turn", [&] { return battle->getStep() != BattleStep::WaitForCommand; }),
                8.5, 0.1);
    EXPECT_TRUE(memberAt(me, 1).active);
    EXPECT_FALSE(memberAt(me, 3).active);
    me.fighter.awaitStep(BattleStep::EnemyPhaseBarrier);
    EXPECT_NEAR(timeUntil(me, "the barrier", [&] { return !memberAt(me, 2).active; }), 6, 0.1);
    for (const int place : {2, 3}) {
        EXPECT_EQ(me.fighter.awaitTurn(), &memberAt(me, place));
        if (place == 3) me.player.screenshot("playing-for-the-dropped");
        me.fighter.attack();
    }
}

/// While the first guest lets its turn run out, the second goes silent and the third is killed.
void loseTwoGuests(CoopPlayer& me) {
    if (!gather(me, {0, 1, 2, 3}, kFirstGroup, "森の将軍")) return;
    me.startBattle();
    BattleScene* battle = me.fighter.battle();
    if (me.number >= 2) {
        me.player.waitUntil("the first guest's turn", [&] {
            return battle->getStep() == BattleStep::WaitForCommand && battle->getAttacker() == &memberAt(me, 1);
        });
        if (me.number == 3) me.player.kill();
        me.freeze();
        return me.leaveAfter(kLinkLost);
    }
    if (me.number == 0) leadTheRemains(me);
    if (me.number == 1) {
        me.player.waitFor("800.131.png");
        EXPECT_NEAR(timeUntil(me, "the bar to run out", [&] { return !me.player.sees("800.131.png"); }), 7, 0.1);
    }
    win(me);
}

void loseTheHost(CoopPlayer& me) {
    if (!gather(me, {4, 0, 1})) return;
    me.startBattle();
    if (me.number == 4) {
        me.fighter.awaitTurn();
        me.player.kill();
    }
    me.player.waitFor(kTurnedAway);
    if (me.number == 0) me.player.shot("host-gone");
    me.leaveAfter(kTurnedAway);
}

void loseTheHostAfterTheLastBlow(CoopPlayer& me) {
    if (!gather(me, {2, 1})) return;
    me.startBattle();
    attackUntilDecided(me);
    if (me.number == 1) return win(me);
    me.player.wait(0.2);
    me.player.kill();
}

// Journey.CoopHostileGuest and Journey.CoopHostileHost

using Wire = RelayPeer::Json;

Wire memberOf(const std::string& ownerId, const Wire& changes = Wire::object()) {
    Wire member = {{"i", 1}, {"v", 12}, {"ox", ownerId}, {"on", "ニセモノ"}};
    member.update(changes);
    return member;
}

/// Takes a seat through the API, as any player may, and goes on by hand.
std::unique_ptr<RelayPeer> enterByHand(CoopPlayer& me, const std::string& roomId) {
    const RefPtr<ZqObjRoom> room = makeRef<ZqObjRoom>();
    room->roomId = roomId;
    std::string pass;
    ZqApiQuest::checkRoom(room, [&](ApiStatus status, const auto& entered, const auto&) {
        if (status.ok()) pass = entered->roomId;
    });
    me.player.settle();
    auto peer = std::make_unique<RelayPeer>(common::Settings::current(), pass, ZqData::getInstance()->getUniqID());
    EXPECT_TRUE(peer->authenticate());
    return peer;
}

/// All that a guest should not say, beside the reports and the one command that keep it in the battle.
void heckle(RelayPeer& peer, const std::string& self, const std::string& host, const std::string& guest) {
    const Wire alone = Wire::array({memberOf(self)});
    const Wire wipe = {{"de", {0, 0}}, {"dm", {0, 0, 0}}};
    const std::vector<RelayPeer::Message> messages = {
        {"evt", {{"s", 2}, {"m", memberOf("someone else")}}},
        {"evt", {{"s", 2}, {"m", memberOf(self)}}},
        {"evt", {{"s", 3}, {"m", alone}}},
        {"evt", {{"s", 4}, {"m", alone}}},
        {"evt", {{"s", 6}, {"m", {self}}}},
        {"evt", {{"s", 7}}},
        {"evt", {{"s", 8}}},
        {"evt", {{"s", 8}, {"ox", host}}},
        {"act", {{"s", 1}, {"ax", guest}, {"k", 1 + kRallyAll}}},
        {"act", {{"s", 1}, {"ax", self}, {"k", 99}, {"te", -99}, {"tm", "nobody"}}},
        {"act", {{"s", 2}, {"ax", guest}, {"k", 0}, {"d", wipe}}},
        {"act", {{"s", 3}, {"e", 1}, {"d", wipe}}},
        {"act", {{"s", 6}, {"m", {self}}}},
        {"emo", {{"t", 16}}},
        {"emo", {{"t", -1}}},
        {"evt", {{"s", 50}}},
        {"act", {{"s", 40}}},
    };
    for (const auto& [channel, payload] : messages) peer.send(channel, payload);
    peer.sync();
}

}  // namespace

TEST_F(Journey, Coop) {
    const auto accounts = makePlayers(server, 4);
    const auto before = server.account(accounts[1].id);
    playTogether(accounts, [&](CoopPlayer& me) {
        gather(me, {0, 1, 2, 3}, "Time.2", "さざなみの浜");
        exchangeEmotes(me);
        if (me.number == 1) {
            me.player.tapAt(me.iconOf(0));
            me.player.waitFor(Query(kNames[0]).in(Query::of<MobStatusLayer>()));
            me.player.shot("detail");
        }
        me.meet();
        me.startBattle();
        EXPECT_FALSE(me.player.find<MobStatusLayer>());
        fightWithEverything(me);
        remember(kNames[me.number], me.takeRecord());
        questSteps::passRewards(me.player);
        if (me.number == 2) me.player.shot("companions");
        me.leaveResults();
        meetByWord(me);
    });

    const std::string record = recall(kNames[0]);
    for (const char* action :
         {"seat 1 skill 3", "seat 2 skill 4", "seat 3 skill 2", "seat 4 skill 1", "skill 9", "(5 2 "}) {
        EXPECT_NE(record.find(action), std::string::npos) << action << " is not in\n" << record;
    }
    for (int number = 0; number < 4; ++number) {
        EXPECT_EQ(recall(kNames[number]), record);
        EXPECT_EQ(winsOf(server, accounts[number]), 1);
        EXPECT_EQ(server.account(accounts[number].id).stamina < before.stamina, number == 0) << "only the host pays";
    }
    EXPECT_EQ(server.requestCount("/quest/result"), 4);
}

TEST_F(Journey, CoopFaults) {
    const auto accounts = makePlayers(server, 5);
    playTogether(accounts, [&](CoopPlayer& me) {
        turnAwayTheFifth(me);
        kickOneForTheFifth(me);
        disband(me, server);
        closeInVain(me, server);
        wipeTwice(me);
        outrunAGuest(me);
        loseTwoGuests(me);
        loseTheHost(me);
        loseTheHostAfterTheLastBlow(me);
    });
    std::vector<int> wins;
    for (const auto& account : accounts) wins.push_back(winsOf(server, account));
    EXPECT_EQ(wins, (std::vector{3, 4, 0, 0, 0}));
    EXPECT_EQ(server.account(accounts[0].id).premium, kPremium - common::kContinuePrice);
    EXPECT_EQ(server.account(accounts[1].id).premium, kPremium);
}

TEST_F(Journey, CoopHostileGuest) {
    const auto accounts = makePlayers(server, 3);
    playTogether(accounts, [&](CoopPlayer& me) {
        if (gather(me, {0, 1})) {
            if (me.number == 0) remember("room", me.fighter.battle()->getRoom()->roomId);
            me.awaitParty(3);
            me.player.wait(2);
            const ZqObjMember& joiner = memberAt(me, 2);
            EXPECT_EQ(joiner.ownerId, accounts[2].id);
            EXPECT_EQ(joiner.ownerName, "ニセモノ");
            EXPECT_EQ(joiner.level, 12);
            EXPECT_TRUE(joiner.skills.empty() && joiner.buffs.empty());
            EXPECT_EQ(joiner.hp, joiner.maxHp);
            me.startBattle();
            EXPECT_EQ(me.fighter.battle()->getMember().size(), 3u);
            me.fighter.attackUntilResult();
            remember(kNames[me.number], me.takeRecord());
            return me.leaveResults();
        }
        me.player.waitUntil("the room", [&] { return isRemembered("room"); });
        const std::string& self = accounts[2].id;
        const auto peer = enterByHand(me, recall("room"));
        const std::vector<Wire> unfit = {{{"ox", accounts[1].id}},
                                         {{"i", 99999}},
                                         {{"v", 2'000'000'000}},
                                         {{"on", std::string(20'000, 'x')}},
                                         {{"ms", {{{"i", 99999}, {"v", 1}}}}},
                                         {{"ms", std::vector<Wire>(500, {{"i", 121}, {"v", 1}})}}};
        // The battle server passes a room's join requests one at a time, and drops a seat's second while its first
        // waits; a second is longer than any wait at the tests' rate, whatever the stepped clock says.
        const auto askToJoin = [&](const Wire& member) {
            peer->send("evt", {{"s", 2}, {"m", member}});
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        };
        for (const Wire& change : unfit) askToJoin(memberOf(self, change));
        askToJoin(memberOf(self, {{"hp", -5}, {"mb", {{{"k", 77}, {"v", 1}, {"e", 9}}}}}));
        while (!isRemembered(kNames[0])) {
            heckle(*peer, self, accounts[0].id, accounts[1].id);
            me.announceNews();
            me.player.wait(0.3);
        }
    });
    const std::string record = recall(kNames[0]);
    EXPECT_EQ(recall(kNames[1]), record);
    EXPECT_NE(record.find("seat 3 skill 0"), std::string::npos) << record;
    EXPECT_EQ(record.find("skill 3"), std::string::npos) << record;
    EXPECT_EQ(winsOf(server, accounts[0]), 1);
    EXPECT_EQ(winsOf(server, accounts[1]), 1);
}

/// Two players fight a battle to its end while a third, who took a seat by hand, makes trouble through the battle
/// server until the host's record is in. Both players must win, and their records agree.
class CoopFlooding : public Journey {
protected:
    CoopFlooding() : Journey(TestServer::RelayRate::SteppedClockTight) {}

    using Trouble = std::function<void(CoopPlayer&, RelayPeer&, const std::string& self)>;

    /// The host's record. With `joins`, the troublemaker first asks to join, and the host counts it in the party.
    std::string fightBesideTrouble(bool joins, const Trouble& trouble) {
        const auto accounts = makePlayers(server, 3);
        playTogether(accounts, [&](CoopPlayer& me) {
            if (gather(me, {0, 1})) {
                if (me.number == 0) remember("room", me.fighter.battle()->getRoom()->roomId);
                me.awaitParty(joins ? 3 : 2);
                me.startBattle();
                if (me.number == 0) remember("battle");
                me.fighter.attackUntilResult();
                remember(kNames[me.number], me.takeRecord());
                return me.leaveResults();
            }
            me.player.waitUntil("the room", [&] { return isRemembered("room"); });
            const auto peer = enterByHand(me, recall("room"));
            if (joins) {
                // The battle server passes a room's join requests one at a time, so this one may wait for the last.
                peer->send("evt", {{"s", 2}, {"m", memberOf(accounts[2].id)}});
                for (std::optional<RelayPeer::Message> heard;
                     (heard = peer->receive()) && !(heard->channel == "evt" && heard->payload.value("s", 0) == 2 &&
                                                    heard->payload.value("ox", "") == accounts[2].id);) {
                }
            }
            peer->sync();
            me.announceNews();
            me.player.waitUntil("the battle", [&] { return isRemembered("battle"); });
            trouble(me, *peer, accounts[2].id);
        });
        const std::string record = recall(kNames[0]);
        EXPECT_EQ(recall(kNames[1]), record);
        EXPECT_EQ(winsOf(server, accounts[0]), 1);
        EXPECT_EQ(winsOf(server, accounts[1]), 1);
        return record;
    }
};

// Once the battle has begun, the third asks to join, hundreds of times at once, again and again. The host answers
// each request that reaches it with the member list to the whole room.
TEST_F(CoopFlooding, JoinRequests) {
    fightBesideTrouble(false, [&](CoopPlayer& me, RelayPeer& peer, const std::string&) {
        while (!isRemembered(kNames[0])) {
            for (int sent = 0; sent < 300; ++sent) peer.send("evt", {{"s", 2}});
            peer.sync();
            me.announceNews();
            me.player.wait(0.3);
        }
    });
}

// The third joins, and once the battle has begun sends as the battle server was once flooded: eighty messages of
// 16 KB at once, again and again, each short enough to be passed on. It reads what comes back, so that only a bound
// on what it sends can end it. The other two receive the copies.
TEST_F(CoopFlooding, Messages) {
    const std::string record = fightBesideTrouble(true, [&](CoopPlayer& me, RelayPeer& peer, const std::string& self) {
        constexpr int kBurst = 80;
        // As long as the battle server passes on, so that the others receive every copy until the flooder goes.
        const Wire flood = {{"t", 0}, {"m", std::string(peer.longestPadding({{"t", 0}}), 'x')}};
        bool isSeated = true;
        int copies = 0;
        // One message first, well within what a seat may send at once, so that its copy comes back before the flood
        // gets the seat dropped: copies still queued for a seat that is dropped are never sent.
        for (int burst = 1; isSeated && !isRemembered(kNames[0]); burst = kBurst) {
            for (int sent = 0; sent < burst; ++sent) peer.send("emo", flood);
            me.announceNews();
            for (int heard = 0; isSeated && heard < burst;) {
                const auto message = peer.receive();
                isSeated = message.has_value();
                const bool isCopy = isSeated && message->payload.contains("m") && message->payload["ox"] == self;
                heard += isCopy;
                copies += isCopy;
            }
            me.player.wait(0.3);
        }
        if (!isSeated) remember("the flood ended");
        if (copies > 0) remember("the flood was passed on");
    });
    EXPECT_NE(record.find("seat 3 skill 0"), std::string::npos) << "the host plays for the flood's member\n" << record;
    EXPECT_TRUE(isRemembered("the flood ended"));
    EXPECT_TRUE(isRemembered("the flood was passed on"));
    // Ended by the bound on what it sent, not by a missed ping or a queue that it left unread.
    const std::string log = engine::Files::read(server.directory() + "/server.log").value_or("");
    EXPECT_NE(log.find("a socket was dropped: it sent more than any battle does"), std::string::npos) << log;
}

// The host's side is spoken by hand, on the guest's own device.
TEST_F(Journey, CoopHostileHost) {
    const auto accounts = makePlayers(server, 2);
    const std::string& hostId = accounts[1].id;
    playTogether(accounts, [&](CoopPlayer& me) {
        if (me.number == 1) {
            ZqData::getInstance()->selectedQuest = ZqMaster::getInstance()->questTable->at(1);
            ZqApiQuest::makeRoom("", [&](ApiStatus, const auto& room, const auto&...) {
                remember("room", room->roomId);
                ZqApiQuest::openRoom(room, [](ApiStatus) {});
            });
            me.player.settle();
            return me.meet();
        }
        me.meet();
        me.listRooms();
        me.player.tap(kNames[1]);
        questSteps::start(me.player);
        RelayPeer host(common::Settings::current(), recall("room"), hostId);
        ASSERT_TRUE(host.authenticate());
        const auto say = [&](const std::string& channel, const Wire& payload) {
            host.send(channel, payload);
            host.sync();
            me.announceNews();
            me.player.wait(0.3);
        };
        BattleScene* battle = me.fighter.battle();
        const Wire party = {memberOf(hostId), memberOf(accounts[0].id)};
        const Wire ids = {hostId, accounts[0].id};

        // Before any list.
        me.player.wait(0.5);
        for (const int code : {6, 7, 8}) say("evt", {{"s", code}, {"m", {hostId}}});
        say("act", {{"s", 6}, {"m", {hostId}}});
        EXPECT_EQ(battle->getStep(), BattleStep::Idle);

        // The start without a lobby; then a guest repeats its report for as long as nobody answers.
        say("evt", {{"s", 4}, {"m", party}});
        me.fighter.awaitStep(BattleStep::TurnEndBarrier);
        EXPECT_FALSE(me.player.find<LoadingView>());
        me.player.wait(2.5);
        host.send("emo", {{"t", 0}});
        int reports = 0;
        for (auto heard = host.receive(); heard.value().channel != "emo"; heard = host.receive()) {
            reports += heard->channel == "evt" && heard->payload["s"] == 50;
        }
        EXPECT_EQ(reports, 4);

        say("evt", {{"s", 6}, {"m", ids}});
        const RefVector<ZqObjMember> seated = battle->getMember();
        for (const int code : {3, 4}) say("evt", {{"s", code}, {"m", party}});
        EXPECT_EQ(battle->getMember(), seated);
        EXPECT_EQ(battle->getStep(), BattleStep::WaitForCommand);

        me.takeRecord();
        for (const Wire& outcome :
             {Wire{{"de", {0}}, {"dm", {1, 1}}}, Wire{{"de", {0, 0}}, {"dm", {1, 1, 1}}}, Wire(7)}) {
            say("act", {{"s", 2}, {"ax", hostId}, {"d", outcome}});
            me.player.wait(3);
        }
        EXPECT_EQ(me.takeRecord(), "");

        const Wire outcome = {{"de", {5, 5}}, {"dm", {7, 2'000'000'000}}};
        say("act", {{"s", 2}, {"ax", hostId}, {"k", -3}, {"te", 99}, {"d", outcome}});
        me.fighter.awaitStep(BattleStep::EnemyPhaseBarrier);
        say("act", {{"s", 3},
                    {"e", battle->getStage()->enemies[0]->enemyNo.getInt()},
                    {"k", 123456},
                    {"tm", 99},
                    {"d", outcome}});
        me.fighter.awaitStep(BattleStep::EnemyPhaseBarrier);
        EXPECT_EQ(seated[0]->hp, 7);
        EXPECT_EQ(seated[1]->hp, seated[1]->maxHp);

        say("act", {{"s", 6}, {"m", {hostId}}});
        me.leaveAfter(kLinkLost);
    });
}

TEST_F(Journey, CoopUnreachable) {
    constexpr int kClosedPort = 1;
    const std::vector<std::function<void(common::Settings&)>> mishaps = {
        [](common::Settings& settings) { settings.lookupPort = kClosedPort; },
        [](common::Settings& settings) { settings.battlePort = kClosedPort; },
        [](common::Settings& settings) { settings.socketSalt = "wrong"; },
        [&](common::Settings&) { server.refuse("/quest/open_room", 400); },
    };
    playTogether(makePlayers(server, 1), [&](CoopPlayer& me) {
        const common::Settings sound = common::Settings::current();
        for (const auto& spoil : mishaps) {
            common::Settings settings = sound;
            spoil(settings);
            common::Settings::setCurrent(settings);
            me.confirmQuest(kFirstGroup, kFirstQuest);
            questSteps::start(me.player);
            me.leaveAfter(kLinkLost);
        }
        // Nothing of that is left over, and a host can fight alone.
        gather(me, {0});
        me.startBattle();
        win(me);
    });
}
