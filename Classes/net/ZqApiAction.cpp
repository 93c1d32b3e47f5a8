/*
 * Sends the growth operations through one shared path. Each public method builds its request with
 * growthRequest, adds its own keys and passes it to grow, which applies the reply and drops the
 * used materials. Only evolution reports the old species; the others wrap their callback in
 * withoutShadow to fit.
 */
#include "Classes/net/ZqApiAction.h"

#include "Classes/net/ApiRequest.h"

namespace {

using GrowthReply = ApiReply<RefPtr<ZqObjMob>, ZqObjMob*>;

ApiRequest growthRequest(const char* path, const ZqObjMob* base) {
    return ApiRequest(path).with("base", base->uniqId);
}

/// Reports a shadow of the species that the creature was, and the creature.
void grow(ApiRequest request, const RefVector<ZqObjMob>& materials, const GrowthReply& callback) {
    // The list is captured by value, because the reply arrives after this function has returned.
    request.exchange(callback, [materials](ApiStatus status, const Json* root, const auto& done) {
        if (!root) return done(status, nullptr, nullptr);
        ZqData& data = *ZqData::getInstance();
        // The creature is looked up before the status is tested, so that a refusal can hand it
        // back too.
        const RefPtr<ZqObjMob> mob = data.getMobWithJSON(root->get("m"));
        if (!mob) return done(ApiStatus::NotFound, nullptr, nullptr);
        if (!status.ok()) return done(status, nullptr, mob);

        // The shadow must be made before updateAllData, which changes the creature in place:
        // afterwards `masterId` would already name the new species.
        const RefPtr<ZqObjMob> before = ZqObjMob::createShadow(mob->masterId, 1);
        data.updateAllData(root);
        for (const ZqObjMob* material : materials) data.removeMob(material);
        done(status, before, mob);
    });
}

GrowthReply withoutShadow(const ApiReply<ZqObjMob*>& callback) {
    return [callback](ApiStatus status, const RefPtr<ZqObjMob>&, ZqObjMob* mob) {
        if (callback) callback(status, mob);
    };
}

}  // namespace

void ZqApiAction::startMix(const ZqObjMob* base, const RefVector<ZqObjMob>& materials,
                           const ApiReply<ZqObjMob*>& callback) {
    grow(growthRequest("/action/mix", base).with("mobs", materials, &ZqObjMob::uniqId), materials,
         withoutShadow(callback));
}

void ZqApiAction::startEvo(const ZqObjMob* base, const ZqMstMobEvo* route, const RefVector<ZqObjMob>& materials,
                           const GrowthReply& callback) {
    grow(growthRequest("/action/evo", base).with("to", route->toId).with("mobs", materials, &ZqObjMob::uniqId),
         materials, callback);
}

void ZqApiAction::startUnlimit(const ZqObjMob* base, int count, const ApiReply<ZqObjMob*>& callback) {
    // No creature is used up here, so the list of materials is empty and nothing is removed.
    grow(growthRequest("/action/unlimit", base).with("count", count), {}, withoutShadow(callback));
}

void ZqApiAction::startSpecUp(const ZqObjMob* base, ZqObjMob* material, const ApiReply<ZqObjMob*>& callback) {
    grow(growthRequest("/action/spec_up", base).with("mob", material->uniqId), {material}, withoutShadow(callback));
}
