#include "Classes/model/master/ZqMstGacha.h"

#include "Classes/model/ContentFolders.h"

bool ZqMstGacha::init(const Json* json) {
    if (!json) return false;
    id = json->get("i");
    gValue = json->get("g");
    name = jsonText(json->get("n"));
    pageId = jsonText(json->get("u"));
    price = json->get("p");
    ticketItemId = json->get("c");
    endTime = json->get("t");
    return true;
}

RefPtr<ZqMstGacha> ZqMstGacha::makePre() {
    constexpr int kTrialGachaId = 9999;
    RefPtr<ZqMstGacha> gacha = makeRef<ZqMstGacha>();
    gacha->id = kTrialGachaId;
    gacha->name = "お試しガチャ";
    return gacha;
}

std::string ZqMstGacha::getImagePath() const {
    return Folder::picture(Folder::Gachas, id.asString());
}

std::string ZqMstGacha::getKeyImagePath() const {
    return Folder::picture(Folder::Gachas, id.asString() + "k");
}
