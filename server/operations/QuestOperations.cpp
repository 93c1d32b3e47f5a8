/*
 * Starts battles for one player or for a room of several and pays out when they are won. The
 * account's Run ties this together: a solo start, a host's battle or a guest's entry writes it
 * with its drops already rolled, and result() takes it out again. A room moves from Made through
 * Open to Fighting as its host calls makeRoom, openRoom and closeRoom. The host pays at that last
 * step; guests join through checkRoom and pay no entry.
 */
#include <utility>

#include "common/Growth.h"
#include "common/Prices.h"
#include "server/Secrets.h"
#include "server/api/Blocks.h"
#include "server/api/Call.h"
#include "server/api/Operation.h"
#include "server/game/Residents.h"

namespace server {
namespace {

constexpr int kRoomIdLength = 16;
constexpr int kLongestWord = 6;
/// A waiting host calls every 10 s. After this long without a call its room is neither listed nor entered.
constexpr int kRoomSilence = 60;
constexpr int kRoomMemory = 7 * common::kSecondsPerDay;
/// A party that gathered before its event ended may still set out this long after.
constexpr int kEventGrace = 3600;
constexpr int kMostRoomsListed = 30;
// The two values of the client's "mode", which are also the bounds of what isSought accepts.
constexpr int kNormalRooms = 1;
constexpr int kEventRooms = 2;

void requireBoxSpace(const Account& account) {
    // One free place is enough to begin; result() hands out the drops without asking for room
    // again.
    require(std::ssize(account.creatures) < account.boxSize, "the box is full");
}

const Quest& openQuest(Call& call) {
    const Quest& quest = requireRow(call.tables.quests, call.args.number("quest"));
    const auto& schedule = call.tables.questGroups.at(quest.group).schedule;
    // Quests of a scheduled group go by the clock, the others by progress: at a progress of 12,
    // quest 12 is open and quest 13 is not.
    require(schedule ? schedule->isOpen(call.now) : quest.id <= call.account.questProgress, "the quest is not open");
    requireBoxSpace(call.account);
    return quest;
}

void payEntry(Account& account, const Quest& quest, int now) {
    account.spendStamina(quest.stamina, now);
    // An entryItem of 0 means that the quest costs stamina only.
    if (quest.entryItem != 0) take(account.items, quest.entryItem, 1);
}

void takeGuest(Call& call, const std::string& guest) {
    require(guest != call.account.id && call.world.accounts.find(guest), "no such guest");
    // Strangers need no rest, so only friends go on to the cool-down.
    if (call.world.friendships.between(call.account.id, guest) != Relation::Friend) return;
    // A friend who was never taken gets a new entry of 0 here, which counts as rested.
    int& restsUntil = call.account.guestRest[guest];
    // A player who never heard the answer to a start still has the friend in the party, and starts again.
    const Run& open = call.account.run;
    // Compares with the run still in the account, so takeGuest must come before startSingle
    // replaces that run.
    const bool isRepeat = open.guest == guest && open.quest == call.args.number("quest");
    require(isRepeat || restsUntil <= call.now, "the friend is resting");
    restsUntil = call.now + common::kGuestCoolDown;
}

void startSingle(Call& call) {
    const Quest& quest = openQuest(call);
    const std::string guest = call.args.optionalText("friend");
    if (!guest.empty()) takeGuest(call, guest);
    payEntry(call.account, quest, call.now);
    // The drops are settled now and stored in the run, and the waves shown to the client come from
    // the same roll, so result() need not trust the client about them.
    const Encounter encounter = Encounter::roll(quest, call.tables, call.world.dice);
    call.account.lastUnit = call.args.number("unit", 1, common::kUnitCount) - 1;
    // Replaces a run that is still open, and the drops of that one are lost.
    call.account.run = {.quest = quest.id, .drops = encounter.drops(), .room = "", .isOwn = true, .guest = guest};
    call.reply["e"] = block::waves(encounter, call.tables);
    call.reportChanges();
}

void continueBattle(Call& call) {
    // Quest 0 marks the empty run, so nothing can be paid for when there is no battle to continue.
    require(call.account.run.quest != 0, "no quest is open");
    pay(call.account.premium, common::kContinuePrice);
    call.reportChanges();
}

void awardFriendPoints(Call& call, const Run& run) {
    const Rules& rules = call.tables.rules;
    if (!run.room.empty()) credit(call.account.friendPoints, rules.pointsForCoOp);
    if (run.guest.empty()) return;
    // Read when the quest is won, not when it began: a friendship that ended in between earns a
    // stranger's points.
    const bool isFriend = call.world.friendships.between(call.account.id, run.guest) == Relation::Friend;
    const int points = isFriend ? rules.pointsForFriend : rules.pointsForStranger;
    credit(call.account.friendPoints, points);
    if (residents::includes(call.world, run.guest)) return;
    // Another player's account, so it is saved here. It is never the caller's own, because
    // takeGuest refuses the player's own id.
    Account lender = call.world.accounts.get(run.guest);
    credit(lender.friendPoints, points);
    call.world.accounts.save(lender);
}

void advanceProgress(Account& account, const Quest& cleared, const Tables& tables) {
    if (cleared.isEvent()) return;
    // Progress is the id of the newest open quest, and ids may have gaps: if 20 follows 12,
    // clearing 12 opens 20. If no quest or only an event follows, it becomes 13, which marks 12 as
    // cleared. The max below keeps a replay of an old quest from lowering it.
    const auto next = tables.quests.upper_bound(cleared.id);
    const bool isLast = next == tables.quests.end() || next->second.isEvent();
    account.questProgress = std::max(account.questProgress, isLast ? cleared.id + 1 : next->first);
}

/// A guest's run begins in the lobby, so it counts only if the battle did begin with the guest in it.
bool wasFought(Call& call, const Run& run) {
    // The lower bound of 1 keeps a call that names quest 0 from matching the empty run.
    if (run.quest != call.args.number("quest", 1)) return false;
    if (run.isOwn) return true;
    const auto room = call.world.rooms.find(run.room);
    return room && room->phase == Room::Phase::Fighting && room->holds(call.account.id);
}

/// The fusion lesson follows the first win and cannot be left without a material, whichever quest the player chose.
void addLessonMaterial(const Call& call, std::vector<Reward>& drops) {
    if (countOf(call.account.counters, counter::kTutorial) != counter::Registered) return;
    if (std::ranges::count(drops, Reward::Kind::Creature, &Reward::kind) > 0) return;
    drops.push_back({Reward::Kind::Creature, call.tables.rules.lessonMaterial, 1});
}

// The client repeats a refused result for ever, so one without an open run succeeds and pays nothing.
void result(Call& call) {
    Account& account = call.account;
    if (!wasFought(call, account.run)) return call.reportLastCatch();
    // Leaves an empty run behind before anything is paid. A repeat of the call then fails
    // wasFought and only reports lastCatch again, so one run pays once.
    Run run = std::exchange(account.run, {});
    addLessonMaterial(call, run.drops);
    const Quest& quest = call.tables.quests.at(run.quest);

    account.lastCatch.clear();
    for (const Reward& drop : run.drops) {
        account.receive(drop, call.tables);
        // Read straight after receive, since the next creature gets an id of its own.
        if (drop.kind == Reward::Kind::Creature) account.lastCatch.push_back(account.lastCreatureId);
    }
    account.gainRankExp(quest.exp, call.now);
    // A guest's win does not move its progress; only a solo start or hosting the room does.
    if (run.isOwn) advanceProgress(account, quest, call.tables);
    awardFriendPoints(call, run);
    call.earn(counter::BattleWon);

    call.reply["e"] = quest.exp;
    call.reply["d"] = block::rewards(run.drops, call.tables);
    call.reportLastCatch();
}

/// The client reads a room's note as the leader's over-clock count too, so it must not begin like a number.
std::string roomNote(const std::string& message) {
    // Only the first character counts: "5 wins" gets a wide space in front, while "win 5" and an
    // empty message stay as they are.
    return message.find_first_of(" +-0123456789") == 0 ? "　" + message : message;
}

Json roomBlock(Call& call, const Room& room) {
    // The name and message are read afresh from the host's account, while the leader and the
    // encounter are those stored when the room was made.
    const Account host = call.world.accounts.get(room.host);
    const Quest& quest = call.tables.quests.at(room.encounter.quest);
    const QuestGroup& group = call.tables.questGroups.at(quest.group);
    Json json = block::creature(room.leader);
    json.update({{"rx", room.id},
                 {"c", roomNote(host.message)},
                 {"qi", quest.id},
                 {"qn", quest.name},
                 {"qgn", group.name},
                 {"b", quest.icon},
                 {"l", quest.turnLimit},
                 {"p", group.background},
                 {"ox", host.id},
                 {"on", host.name}});
    return json;
}

/// A player holds one seat at a time: entering a room ends its seat in any other, and its connection there, so that
/// the room hears it leave.
void enterRoom(Call& call, const Room& room) {
    Account& account = call.account;
    call.reply["r"] = roomBlock(call, room);
    // Replaces the plain id that roomBlock wrote: whoever enters gets a pass for this room and
    // player, while getRooms lists the plain id.
    call.reply["r"]["rx"] = call.world.rooms.issuePass(room, account.id);
    call.reply["e"] = block::waves(room.encounter, call.tables);
    // Must come before the new seat is written, or the old room's id would be lost. Entering the
    // same room again leaves nothing.
    if (!account.seat.empty() && account.seat != room.id) call.world.rooms.leave(account.seat, account.id);
    account.seat = room.id;
    // Empty until the battle server sets it, and calling an empty std::function throws.
    if (call.world.endSeatElsewhere) call.world.endSeatElsewhere(account.id, room.id);
}

/// A room is free and shows its drops, so the host gets the same ones until a battle has been paid for.
Encounter rollForRoom(Call& call, const Quest& quest) {
    // Rolled each time but used only when the quest has no seed yet: if 815 is stored, a fresh 42
    // is dropped and 815 seeds the dice again. closeRoom erases the seed after payment, so the
    // next room gets new drops.
    const int fresh = call.world.dice.roll(std::numeric_limits<int>::max());
    Dice dice;
    dice.seed(call.account.roomSeeds.try_emplace(quest.id, fresh).first->second);
    return Encounter::roll(quest, call.tables, dice);
}

void makeRoom(Call& call) {
    const Quest& quest = openQuest(call);
    require(!call.tables.questGroups.at(quest.group).singleOnly, "the quest is for one player");
    // The host pays only when the battle begins, so that a lobby that fails costs nothing.
    Account trial = call.account;
    // Run on the copy for its checks alone: a host who could not pay is refused now, and the copy
    // is then dropped.
    payEntry(trial, quest, call.now);

    call.world.rooms.forgetBefore(call.now - kRoomMemory);
    // Goes by the host alone, so it has to run before the new room comes in.
    call.world.rooms.removeLobbiesOf(call.account.id);
    // The encounter is kept in the room, so the host and the guests face the same waves and have
    // the same drops in their runs.
    enterRoom(call, {.id = randomHex(kRoomIdLength),
                     .phase = Room::Phase::Made,
                     .seenAt = call.now,
                     .host = call.account.id,
                     .guests = {},
                     .word = call.args.has("word") ? call.args.digits("word", 0, kLongestWord) : "",
                     .leader = call.account.creature(call.args.number("mob")),
                     .encounter = rollForRoom(call, quest)});
    call.reportChanges();
}

std::optional<Room> findNamedRoom(Call& call) {
    return call.world.rooms.find(Rooms::idOf(call.args.text("room")));
}

Room namedRoom(Call& call) {
    auto room = findNamedRoom(call);
    require(room.has_value(), "no such room");
    return std::move(*room);
}

Room ownRoom(Call& call) {
    Room room = namedRoom(call);
    require(room.host == call.account.id, "the room is another player's");
    return room;
}

// isOwn tells the host's run from a guest's. wasFought takes the host's without looking at the
// room, and only the host's advances progress.
Run runIn(const Room& room, bool isOwn) {
    return {
        .quest = room.encounter.quest, .drops = room.encounter.drops(), .room = room.id, .isOwn = isOwn, .guest = ""};
}

void openRoom(Call& call) {
    Room room = ownRoom(call);
    // The lobby's timer can fire once more after the start.
    if (room.phase == Room::Phase::Fighting) return;
    room.phase = Room::Phase::Open;
    // Each call of the waiting host renews this time; without it the room drops out of getRooms
    // and checkRoom.
    room.seenAt = call.now;
    call.world.rooms.save(room);
}

void closeRoom(Call& call) {
    Room room = ownRoom(call);
    // The old phase decides, so only the first call charges the host. A repeat finds the stored
    // room already Fighting and just reports.
    if (std::exchange(room.phase, Room::Phase::Fighting) != Room::Phase::Fighting) {
        const Quest& quest = call.tables.quests.at(room.encounter.quest);
        const auto& schedule = call.tables.questGroups.at(quest.group).schedule;
        // The second test asks whether the event was open 3600 s ago: one that closed at 18:00 can
        // still be started at 18:59.
        require(!schedule || schedule->isOpen(call.now) || schedule->isOpen(call.now - kEventGrace),
                "the event is over");
        payEntry(call.account, quest, call.now);
        call.account.roomSeeds.erase(quest.id);
        call.account.run = runIn(room, true);
        // Saved last, so that a refusal above leaves the stored room as a lobby and the host can
        // try again.
        call.world.rooms.save(room);
    }
    call.reportChanges();
}

void cancelRoom(Call& call) {
    // A room that is already gone counts as cancelled, where ownRoom would refuse the call.
    if (findNamedRoom(call)) {
        const Room room = ownRoom(call);
        // A room in battle stays, because wasFought looks it up when its guests report their
        // result.
        if (room.phase != Room::Phase::Fighting) call.world.rooms.remove(room.id);
    }
    call.reportChanges();
}

void checkRoom(Call& call) {
    Room room = namedRoom(call);
    // A room last seen 60 s ago can still be entered, one seen 61 s ago cannot.
    require(room.phase != Room::Phase::Fighting && room.seenAt >= call.now - kRoomSilence, "the room has closed");
    requireBoxSpace(call.account);
    require(!room.barred.contains(call.account.id), "the player was dropped for flooding");
    // A host who comes back to its own room takes no guest's place, and its run is left alone.
    if (room.host != call.account.id) {
        // A guest who already has a place may enter again even when the room is full.
        require(room.holds(call.account.id) || !room.isFull(), "the room is full");
        room.guests.insert(call.account.id);
        // Written on entry, before any battle, and replaces whatever run the guest had open.
        call.account.run = runIn(room, false);
    }
    enterRoom(call, room);
}

bool isSought(Call& call, const Room& room) {
    // The words must be equal, so a room with a word is found only by a search that gives the same
    // one.
    if (room.host == call.account.id || room.word != call.args.optionalText("word")) return false;
    if (room.barred.contains(call.account.id)) return false;
    // Matches checkRoom: a full room is shown only to a player who already has a place in it.
    if (room.isFull() && !room.holds(call.account.id)) return false;
    // A quest named in the call decides alone, and "mode" is then not read.
    if (call.args.has("quest")) return room.encounter.quest == call.args.number("quest");
    const bool wantsEvents = call.args.number("mode", kNormalRooms, kEventRooms) == kEventRooms;
    return call.tables.quests.at(room.encounter.quest).isEvent() == wantsEvents;
}

void getRooms(Call& call) {
    Json& list = call.reply["r"] = Json::array();
    for (const Room& room : call.world.rooms.openSince(call.now - kRoomSilence)) {
        // The size is tested first, so that once 30 rooms are listed the rest are neither checked
        // nor have their host's account loaded.
        if (std::ssize(list) < kMostRoomsListed && isSought(call, room)) list.push_back(roomBlock(call, room));
    }
}

}  // namespace

std::vector<Operation> questOperations() {
    return {{"/quest/start_s", startSingle},    {"/quest/q_continue", continueBattle}, {"/quest/result", result},
            {"/quest/make_room", makeRoom},     {"/quest/open_room", openRoom},        {"/quest/close_room", closeRoom},
            {"/quest/cancel_room", cancelRoom}, {"/quest/check_room", checkRoom},      {"/quest/get_room", getRooms}};
}

}  // namespace server
