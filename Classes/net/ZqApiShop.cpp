/*
 * Sends the gacha and shop requests. Where only the outcome matters, the reply is left to
 * ApiRequest's default handling; startGacha, PreGachaBegin and getItem read it themselves. A real
 * draw enters ZqData through updateAllData, while a trial draw becomes a separate record that is
 * handed to the callback and not stored here.
 */
#include "Classes/net/ZqApiShop.h"

#include <algorithm>
#include <climits>

#include "Classes/net/ApiRequest.h"

namespace {

/// A creature that the tables lack sorts before all others.
int rarityOf(const ZqObjMob* mob) {
    return mob->master ? mob->master->rarity.getInt() : INT_MIN;
}

RecordList<ZqObjMob> readTrialDraw(const Json* object) {
    const RefPtr<ZqObjMob> mob = ZqObjMob::make(object);
    if (!mob) return std::nullopt;
    // This creature does not pass through updateAllData, so its master row and its skills, which
    // sit inside its own object under "ms", are attached by hand.
    mob->setMaster();
    mob->setSkill(object->get("ms"));
    return RefVector<ZqObjMob>{mob};
}

}  // namespace

void ZqApiShop::startGacha(const ZqMstGacha* gacha, int count, const ApiReply<RecordList<ZqObjMob>>& callback) {
    ApiRequest("/gacha/start")
        .with("group", gacha->id)
        .with("count", count)
        .fetch(callback, [](const Json& root, const auto& done) {
            RecordList<ZqObjMob> drawn = ZqData::getInstance()->updateAllData(&root);
            // Ascending and stable: rarities 5, 3, 5, 4 come out as 3, 4, 5, 5, with the two fives
            // still in their earlier order.
            if (drawn) std::ranges::stable_sort(*drawn, {}, rarityOf);
            done(ApiStatus::Ok, std::move(drawn));
        });
}

void ZqApiShop::PreGachaBegin(const ApiReply<RecordList<ZqObjMob>>& callback) {
    ApiRequest("/gacha/pre_begin").fetch(callback, [](const Json& root, const auto& done) {
        done(ApiStatus::Ok, readTrialDraw(root.get("m")));
    });
}

void ZqApiShop::PreGachaCommit(const ApiReply<>& callback) {
    ApiRequest("/gacha/pre_commit").send(callback);
}

void ZqApiShop::buyStamina(const ApiReply<>& callback) {
    ApiRequest("/shop/buy_stamina").send(callback);
}

void ZqApiShop::extraBox(int count, const ApiReply<>& callback) {
    ApiRequest("/shop/ex_box").with("count", count).send(callback);
}

void ZqApiShop::getItem(const ApiReply<>& callback) {
    ApiRequest("/shop/get").send(callback, [](const Json& root) {
        // A reply without "s" leaves the rows already held as they are.
        if (const Json* rows = root.get("s")) ZqData::getInstance()->shopItems = ZqObjShop::makeVector(rows);
    });
}

void ZqApiShop::buy(const ZqObjShop* row, const ApiReply<>& callback) {
    ApiRequest("/shop/buy").with("id", row->id).send(callback);
}
