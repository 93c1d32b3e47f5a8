/*
 * Loads the stock of skills into ZqData and makes new ones out of items, answering with the stack
 * found in that stock.
 */
#include "Classes/net/ZqApiSkill.h"

#include "Classes/net/ApiRequest.h"

void ZqApiSkill::getSkill(const ApiReply<>& callback) {
    ApiRequest("/skill/get").send(callback, [](const Json& root) {
        // Without "s" in the reply the present stock stays.
        if (const Json* skills = root.get("s")) ZqData::getInstance()->skills = ZqObjSkill::makeVector(skills);
    });
}

void ZqApiSkill::make(const ZqObjItem* base, const RefVector<ZqObjItem>& items, const ApiReply<ZqObjSkill*>& callback) {
    ApiRequest("/skill/make")
        .with("base", base->itemId)
        .with("item", items, &ZqObjItem::itemId)
        .fetch(callback, [](const Json& root, const auto& done) {
            // This has to come first: the lookup below searches ZqData, which may not hold the new
            // skill until the blocks are applied.
            ApiRequest::applyCommonBlocks(root);
            const Json* made = root.get("s");
            done(ApiStatus::Ok, made ? ZqData::getInstance()->getSkillWithID(ZqInt(made->get("i"))) : nullptr);
        });
}
