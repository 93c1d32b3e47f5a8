/*
 * Lists the gachas and the banners of open events, draws creatures for premium currency, and runs
 * the tutorial's free trial, where a player may redraw until one creature is kept. The trial lives
 * in two fields of the account: drawTrial writes trialSpecies, and keepTrial grants that species
 * once and sets trialTaken.
 */
#include <utility>

#include "common/Prices.h"
#include "server/api/Blocks.h"
#include "server/api/Call.h"
#include "server/api/Operation.h"

namespace server {
namespace {

void getGachas(Call& call) {
    for (const auto& [id, gacha] : call.tables.gachas) {
        call.reply["g"].push_back({{"i", id},
                                   {"n", gacha.name},
                                   {"u", gacha.page},
                                   {"p", gacha.price},
                                   {"c", gacha.ticket},
                                   {"t", block::endOfLastingOffer(call.now)}});
    }
    // Made an array at once, so that the reply has the key even when no event is open.
    Json& banners = call.reply["e"] = Json::array();
    for (const auto& [id, group] : call.tables.questGroups) {
        if (group.schedule && group.schedule->isOpen(call.now)) banners.push_back(group.banner);
    }
}

void draw(Call& call) {
    const Gacha& gacha = requireRow(call.tables.gachas, call.args.number("group"));
    const int paid = call.args.number("count");
    require(paid == 1 || paid == common::kMultiDrawPaid, "no such draw");
    // Starting from 1LL makes the product 64 bits wide, so that price times count does not
    // overflow an int.
    pay(call.account.premium, 1LL * gacha.price * paid);
    // Tickets come on top of the price, one for each paid draw; 0 means that the gacha needs none.
    if (gacha.ticket != 0) take(call.account.items, gacha.ticket, paid);

    // The client names the draws it pays for, not those it gets: kMultiDrawPaid buys
    // kMultiDrawGiven.
    for (int left = paid == 1 ? 1 : common::kMultiDrawGiven; left > 0; --left) {
        const Reward prize{Reward::Kind::Creature, call.world.dice.draw(gacha.prizes), 1};
        // Asked anew for each prize, as the ones already received take up room.
        require(call.account.hasRoomFor(prize), "the player has too many creatures");
        call.account.receive(prize, call.tables);
    }
    call.reportChanges();
}

void drawTrial(Call& call) {
    Account& account = call.account;
    // A player who never heard the answer to "keep" may ask for a redraw: they are shown again what they kept.
    const bool justKept =
        account.trialSpecies != 0 && countOf(account.counters, counter::kTutorial) == counter::TrialKept;
    require(!account.trialTaken || justKept, "the trial is over");
    // A redraw replaces the species drawn before. Once the trial is taken the species stays, and a
    // repeat shows the kept one.
    if (!account.trialTaken) account.trialSpecies = call.world.dice.draw(call.tables.rules.trialPrizes);
    call.reply["m"] = block::creatureWithSkills(Creature::born(call.tables.species.at(account.trialSpecies), 1));
}

void keepTrial(Call& call) {
    Account& account = call.account;
    require(account.trialSpecies != 0, "nothing was drawn");
    // A repeat, after a reply that was lost, succeeds and grants nothing.
    if (!std::exchange(account.trialTaken, true)) {
        account.receive({Reward::Kind::Creature, account.trialSpecies, 1}, call.tables);
        // Kept in the account, so that a repeat reports the same creature until a quest's result
        // replaces it.
        account.lastCatch = {account.lastCreatureId};
    }
    call.earn(counter::TrialKept);
    call.reportLastCatch();
}

}  // namespace

std::vector<Operation> gachaOperations() {
    return {{"/gacha/get", getGachas, Operation::Time::BeforeLogin},
            {"/gacha/start", draw},
            {"/gacha/pre_begin", drawTrial},
            {"/gacha/pre_commit", keepTrial}};
}

}  // namespace server
