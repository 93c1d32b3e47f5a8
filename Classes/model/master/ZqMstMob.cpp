#include "Classes/model/master/ZqMstMob.h"

#include "common/Prices.h"

bool ZqMstMob::init(const Json* json) {
    if (!json) return false;
    id = json->get("i");
    name = jsonText(json->get("n"));
    rarity = json->get("r");
    element = json->get("t");
    kind = json->get("q");
    hpBase = json->get("h");
    spBase = json->get("s");
    attackBase = json->get("a");
    defenceBase = json->get("d");
    osValue = json->get("os");
    specialSkillId = json->get("c");
    growth = json->get("e");
    skillSlots = json->get("o");
    return true;
}

std::string ZqMstMob::getClassName() const {
    switch (kind) {
        case MobKind::Attack: return "アタックタイプ";
        case MobKind::Defence: return "ディフェンスタイプ";
        case MobKind::Support: return "サポートタイプ";
        case MobKind::Magic: return "マジックタイプ";
        case MobKind::Experience: return "経験値タイプ";
        case MobKind::Almighty: return "オールマイティ";
        default: return "バランスタイプ";
    }
}

int ZqMstMob::getSellMoney() const {
    return common::salePrice(rarity);
}
