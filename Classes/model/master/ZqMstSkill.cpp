#include "Classes/model/master/ZqMstSkill.h"

namespace {

/// The name becomes part of a file's path, so it must not lead out of the effects' folder.
bool isPlainName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

void readEffect(ZqMstSkill& skill, const Json* effect) {
    skill.effectFile.clear();
    skill.effectAnime.clear();
    skill.effectPosition = 0;
    skill.effectSounds.clear();
    if (!effect) return;

    const std::string file = jsonText(effect->get("j"));
    const std::string anime = file + jsonText(effect->get("n"));
    if (isPlainName(anime)) {
        skill.effectFile = "ef_" + file;
        skill.effectAnime = "ef_" + anime + "/" + anime;
    }
    skill.effectPosition = effect->get("p");
    for (const Json* sound : jsonElements(effect->get("s"))) skill.effectSounds.push_back(jsonInt(sound));
}

}  // namespace

bool ZqMstSkill::init(const Json* json) {
    if (!json) return false;
    id = json->get("i");
    name = jsonText(json->get("n"));
    rarity = json->get("r");
    spCost = json->get("p");
    description = jsonText(json->get("f"));
    mainValue = ZqMstSkillValue::make(json->get("m"));
    subValue = ZqMstSkillValue::make(json->get("s"));
    readEffect(*this, json->get("e"));
    return true;
}
