#pragma once

#include "Classes/model/ZqRecord.h"
#include "Classes/model/master/ZqMstSkillValue.h"

/// Where a skill's animation is placed on its layer. Any other number is the centre.
namespace EffectPosition {
enum : int { Bottom = 1, Top = 2 };
}  // namespace EffectPosition

/// One skill.
class ZqMstSkill final : public ZqRecordOf<ZqMstSkill> {
public:
    bool init(const Json* json) override;

    /// The main row's type; Element::None without one.
    int getMainType() const { return mainValue ? mainValue->getType() : Element::None; }

    ZqInt id;
    std::string name;
    ZqInt rarity;
    ZqInt spCost;  ///< Before the discount for a slot's level.
    std::string description;
    std::string effectFile;             ///< Its animation data in the folder "006", without ".ssbp"; empty for none.
    std::string effectAnime;            ///< The animation within that file.
    ZqInt effectPosition;               ///< An EffectPosition.
    std::vector<int> effectSounds;      ///< The sound effects to preload with it.
    RefPtr<ZqMstSkillValue> mainValue;  ///< May be null.
    RefPtr<ZqMstSkillValue> subValue;   ///< May be null.
};
