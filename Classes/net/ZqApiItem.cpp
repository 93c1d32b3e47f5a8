/*
 * Swaps in the player's items from the reply; without a list the old items stay.
 */
#include "Classes/net/ZqApiItem.h"

#include "Classes/net/ApiRequest.h"

void ZqApiItem::getItem(const ApiReply<>& callback) {
    ApiRequest("/item/get").send(callback, [](const Json& root) {
        if (const Json* items = root.get("i")) ZqData::getInstance()->items = ZqObjItem::makeVector(items);
    });
}
