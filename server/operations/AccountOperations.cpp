/*
 * Registers players, restores them by password, checks a code, starts a session and changes a
 * password or profile. The handlers read call.args, change call.account or the world's stores and
 * write short keys into call.reply; the table at the end ties each to its path. Registering and
 * restoring sign an account in first and hand out keys after that, because the keys are issued for
 * call.account.id.
 */
#include "common/Growth.h"
#include "server/api/Blocks.h"
#include "server/api/Call.h"
#include "server/api/Operation.h"
#include "server/game/Residents.h"

namespace server {
namespace {

constexpr int kShortestName = 2;
constexpr int kLongestName = 10;
constexpr int kLongestMessage = 14;
constexpr int kPasswordDigits = 6;

void handOutKeys(Call& call) {
    const Credentials::Keys keys = call.world.credentials.issue(call.account.id);
    call.reply["c"] = keys.code;
    call.reply["xx"] = keys.token;
}

void regist(Call& call) {
    call.signIn(call.world.newAccount(call.args.caption("name", kShortestName, kLongestName)));
    residents::welcome(call.world, call.account.id);
    handOutKeys(call);
}

void restore(Call& call) {
    const auto id = call.world.credentials.tryPassword(call.args.text("ckey"), call.args.text("cpass"), call.now);
    if (!id) {
        // Without an id there is no account to sign in, so the reply carries the refusal and no
        // keys.
        call.status = status::kRefused;
        return;
    }
    call.signIn(call.world.accounts.get(*id));
    handOutKeys(call);
}

void check(Call& call) {
    call.reply["xx"] = call.world.credentials.findByCode(call.args.text("code")).value().token;
    call.reply["f"] = block::notices(call.account, call.tables);
    call.reportChanges();
}

void giveLoginBonus(Call& call) {
    Account& account = call.account;
    // One bonus a game day: a second start on the same day returns here and its reply has no "b".
    if (account.bonusDay >= common::gameDay(call.now)) return;
    account.bonusDay = common::gameDay(call.now);
    const std::vector<Reward>& bonuses = call.tables.loginBonuses;
    // The counter's old value picks the bonus, and the list starts over at its end. With 7 bonuses
    // a counter of 6 gives index 6 and one of 7 gives index 0. The list must not be empty, as its
    // size is the divisor.
    const int today = account.counters[counter::kLogins]++ % static_cast<int>(bonuses.size());
    account.receive(bonuses[today], call.tables);
    call.reply["b"] = {{"x", today}, {"b", block::rewards(bonuses, call.tables)}};
}

void start(Call& call) {
    giveLoginBonus(call);
    call.reply["u"] = block::player(call.account);
    call.reply["i"] = call.account.id;
    call.reply["mh"] = call.account.history;
    // The keys of a JSON object are texts, so each counter's number is turned into one.
    for (const auto& [key, value] : call.account.counters) call.reply["ds"][std::to_string(key)] = value;
}

void setPassword(Call& call) {
    const std::string& password = call.args.digits("cpass", kPasswordDigits, kPasswordDigits);
    call.world.credentials.setPassword(call.account.id, call.account.restoreId, password);
    call.account.hasPassword = true;
    call.reportChanges();
}

void setProfile(Call& call) {
    call.account.name = call.args.caption("name", kShortestName, kLongestName);
    call.account.message = call.args.caption("msg", 0, kLongestMessage);
    call.reportChanges();
}

}  // namespace

std::vector<Operation> accountOperations() {
    using enum Operation::Time;
    using enum Operation::Proof;
    return {{"/auth/regist", regist, BeforeLogin, None}, {"/auth/restore", restore, BeforeLogin, None},
            {"/auth/check", check, BeforeLogin, Code},   {"/auth/start", start},
            {"/setting/set_cpass", setPassword},         {"/setting/confirm", setProfile}};
}

}  // namespace server
