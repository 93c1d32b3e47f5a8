/*
 * Loads the player's creatures, skill slots and units, and sends changes to them. Creatures and
 * slots come from separate requests: `getMob` must have filled ZqData's `mobs` before `getSkill`,
 * which hangs each slot on its owner. Slot changes share changeSkillSlot and update through the
 * common blocks, while a lock change rereads just the one creature.
 */
#include "Classes/net/ZqApiMob.h"

#include "Classes/net/ApiRequest.h"

namespace {

void changeSkillSlot(const char* path, ZqObjMob* mob, int skillId, const ApiReply<ZqObjMob*>& callback) {
    // Without a creature no request is sent, and the callback runs before this function returns.
    if (!mob) return callback(ApiStatus::NotFound, nullptr);
    ApiRequest(path)
        .with("mob", mob->uniqId)
        .with("skill", skillId)
        .exchange(callback, [mob = RefPtr(mob)](ApiStatus status, const Json* root, const auto& done) {
            if (status.ok()) ZqData::getInstance()->updateAllData(root);
            done(status, mob);
        });
}

void attachSkillSlots(const Json* array) {
    // Carried from one element to the next: slots of creatures A, A, B take two searches. After a
    // failed search it is null, so the next slot searches again.
    ZqObjMob* owner = nullptr;
    for (const Json* element : jsonElements(array)) {
        const RefPtr<ZqObjMobSkill> slot = ZqObjMobSkill::make(element);
        // One creature's slots come in a row, which saves most of the searches.
        if (!owner || owner->uniqId != slot->uniqId) owner = ZqData::getInstance()->getMobWithID(slot->uniqId);
        // A slot whose creature is not in ZqData is dropped.
        if (owner) owner->addSkill(slot);
    }
}

}  // namespace

void ZqApiMob::getMob(const ApiReply<>& callback) {
    ApiRequest("/mob/get").send(callback, [](const Json& root) {
        // Without a list in the reply, the creatures already loaded stay.
        if (const Json* mobs = root.get("m")) ZqData::getInstance()->mobs = ZqObjMob::makeVector(mobs);
    });
}

void ZqApiMob::getSkill(const ApiReply<>& callback) {
    ApiRequest("/mob/get_skill").exchange(callback, [](ApiStatus status, const Json* root, const auto& done) {
        if (!root) return done(status);
        // Slots can only be attached to loaded creatures, so this reports NotFound instead of
        // discarding them all under an Ok.
        if (!ZqData::getInstance()->mobs) return done(ApiStatus::NotFound);
        if (status.ok()) attachSkillSlots(root->get("ms"));
        done(status);
    });
}

void ZqApiMob::getUnit(const ApiReply<>& callback) {
    ApiRequest("/unit/get").fetch(callback, [](const Json& root, const auto& done) {
        const Json* units = root.get("mu");
        ZqData::getInstance()->setUnit(units);
        done(units ? ApiStatus::Ok : ApiStatus::LinkError);
    });
}

void ZqApiMob::setUnit(int unit, const ValueVector& mobs, const ApiReply<>& callback) {
    // Units count from 0 in the game and from 1 on the server: unit 0 is sent as 1, unit 2 as 3.
    ApiRequest("/unit/set_unit").with("unit", unit + 1).with("mobs", mobs).send(callback, [](const Json& root) {
        ZqData::getInstance()->setUnit(root.get("mu"));
    });
}

void ZqApiMob::setSkill(ZqObjMob* mob, int skillId, const ApiReply<ZqObjMob*>& callback) {
    changeSkillSlot("/mob/set_skill", mob, skillId, callback);
}

void ZqApiMob::updateSkill(ZqObjMob* mob, int skillId, const ApiReply<ZqObjMob*>& callback) {
    changeSkillSlot("/mob/upd_skill", mob, skillId, callback);
}

void ZqApiMob::deleteSkill(ZqObjMob* mob, int skillId, const ApiReply<ZqObjMob*>& callback) {
    changeSkillSlot("/mob/del_skill", mob, skillId, callback);
}

void ZqApiMob::setLock(const ZqObjMob* mob, int lock, const ApiReply<ZqObjMob*>& callback) {
    ApiRequest("/mob/set_lock")
        .with("mob", mob->uniqId)
        .with("lock", lock)
        .fetch(callback, [](const Json& root, const auto& done) {
            ZqObjMob* owned = ZqData::getInstance()->getMobWithJSON(root.get("m"));
            if (!owned) return done(ApiStatus::NotFound, nullptr);
            // The owned object is refilled in place, so whoever already holds it sees the new lock
            // state.
            owned->init(root.get("m"));
            owned->setMaster();
            done(ApiStatus::Ok, owned);
        });
}

void ZqApiMob::sell(const RefVector<ZqObjMob>& mobs, const ApiReply<>& callback) {
    // The list is copied into the handler to last until the reply. The creatures leave ZqData only
    // on success, so a refused sale keeps them.
    ApiRequest("/mob/sell").with("mobs", mobs, &ZqObjMob::uniqId).send(callback, [mobs](const Json& root) {
        ApiRequest::applyCommonBlocks(root);
        for (const ZqObjMob* mob : mobs) ZqData::getInstance()->removeMob(mob);
    });
}
