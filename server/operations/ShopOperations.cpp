/*
 * Sells shop rows, stamina and box space for the currencies in the account, and credits premium
 * currency bought through the store. The first three check that the purchase is possible before
 * they take payment, then change the account and report it. A store purchase instead starts from a
 * signed receipt: its order id is looked up in the receipts table, and only an order not yet there
 * is credited and recorded.
 */
#include <algorithm>

#include "common/Growth.h"
#include "common/Prices.h"
#include "common/StoreReceipt.h"
#include "server/api/Blocks.h"
#include "server/api/Call.h"
#include "server/api/Operation.h"

namespace server {
namespace {

// A row without a schedule is on sale at all times. Both the list and the purchase ask this, so a
// row that closed after the player loaded the list is still refused.
bool isOnSale(const ShopRow& row, int now) {
    return !row.schedule || row.schedule->isOpen(now);
}

void getRows(Call& call) {
    Json& list = call.reply["s"] = Json::array();
    for (const auto& [id, row] : call.tables.shop) {
        if (!isOnSale(row, call.now)) continue;
        list.push_back({{"i", id},
                        {"r", block::reward(row.reward, call.tables)},
                        {"p", row.price},
                        {"l", row.dailyLimit},
                        {"w", row.schedule ? 1 : 0},
                        {"t", row.schedule ? row.schedule->around(call.now).end : block::endOfLastingOffer(call.now)}});
    }
}

void buy(Call& call) {
    Account& account = call.account;
    const ShopRow& row = requireRow(call.tables.shop, call.args.number("id"));
    // The counters share one map with those that missions read, hence the offset. This is a
    // reference, so the increment after payment writes to the account itself.
    int& boughtToday = account.counters[row.id + counter::kShopOffset];
    require(isOnSale(row, call.now), "the row is not on sale");
    // A limit of 0 means none. With a limit of 3, a count of 2 still passes and a count of 3 is
    // refused.
    require(row.dailyLimit == 0 || boughtToday < row.dailyLimit, "the daily limit is reached");
    require(account.hasRoomFor(row.reward), "the player cannot hold more");
    // The row's id alone decides the currency: from kFirstFriendPointRow upwards friend points are
    // paid, below it premium.
    pay(row.id >= kFirstFriendPointRow ? account.friendPoints : account.premium, row.price);
    ++boughtToday;
    account.receive(row.reward, call.tables);
    call.reportChanges();
}

void buyStamina(Call& call) {
    require(call.account.stamina < common::maxStamina(call.account.rank), "the stamina is full");
    // The price is the same however little stamina is missing.
    pay(call.account.premium, common::kStaminaPrice);
    call.account.refillStamina(call.now);
    call.reportChanges();
}

void extendBox(Call& call) {
    // Step by step, as only the last may pass the maximum.
    for (int left = call.args.number("count", 1); left > 0; --left) {
        // Each step is checked and paid on its own, so a box one slot short of the maximum can
        // still grow by a whole step, after which the next is refused. A count of 0 or less buys
        // nothing.
        require(call.account.boxSize < common::kMaxBoxSize, "the box is at its largest");
        pay(call.account.premium, common::kBoxStepPrice);
        call.account.boxSize += common::kBoxStepSlots;
    }
    call.reportChanges();
}

void getPacks(Call& call) {
    for (const StorePack& pack : call.tables.storePacks) {
        call.reply["p"].push_back({{"d", pack.product}, {"p", pack.premium}, {"m", pack.yen}});
    }
}

// Expects a receipt that was verified and whose order is not yet stored. The row written last is
// what makes finishPurchase treat a repeat as already credited; a refusal for lack of room comes
// before it, so the same receipt can be credited later.
void creditOrder(Call& call, const common::StoreReceipt& receipt) {
    const auto pack = std::ranges::find(call.tables.storePacks, receipt.productId, &StorePack::product);
    require(pack != call.tables.storePacks.end(), "no such product");
    require(call.account.hasRoomFor({Reward::Kind::Premium, 0, pack->premium}), "the player cannot hold more");
    credit(call.account.premium, pack->premium);
    call.world.database.run("INSERT INTO receipts (order_id, account) VALUES (?, ?)",
                            {receipt.orderId, call.account.id});
}

// The client sends a receipt again until it hears 200, so its owner's repeat succeeds and credits nothing.
void finishPurchase(Call& call) {
    const auto receipt = common::StoreReceipt::verify(call.args.text("receipt"), call.args.text("signature"),
                                                      call.world.settings.storeReceiptKey);
    require(receipt.has_value(), "the receipt is forged");
    const auto earlier = call.world.database.run("SELECT account FROM receipts WHERE order_id = ?", {receipt->orderId});
    // An order belongs to the account that was first credited for it.
    require(earlier.empty() || earlier[0].text(0) == call.account.id, "the receipt is another player's");
    if (earlier.empty()) creditOrder(call, *receipt);
    call.reportChanges();
}

}  // namespace

std::vector<Operation> shopOperations() {
    return {{"/shop/get", getRows},
            {"/shop/buy", buy},
            {"/shop/buy_stamina", buyStamina},
            {"/shop/ex_box", extendBox},
            {"/purchase/get", getPacks},
            {"/purchase/finish_and", finishPurchase, Operation::Time::BeforeLogin, Operation::Proof::Code}};
}

}  // namespace server
