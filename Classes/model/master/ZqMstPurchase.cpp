#include "Classes/model/master/ZqMstPurchase.h"

bool ZqMstPurchase::init(const Json* json) {
    if (!json) return false;
    productId = jsonText(json->get("d"));
    amount = json->get("p");
    priceYen = json->get("m");
    return true;
}
