#pragma once

#include "Classes/model/Element.h"
#include "Classes/model/ZqRecord.h"

namespace SkillKind {
enum : int { Physical = 1, Heal = 2, Buff = 3, Magic = 4 };
}  // namespace SkillKind

/// Whom an effect row reaches, seen from its user.
namespace SkillTarget {
enum : int { OneOpponent = 1, AllOpponents = 2, OneAlly = 3, AllAllies = 4 };
}  // namespace SkillTarget

/// One effect row of a skill.
class ZqMstSkillValue final : public ZqRecordOf<ZqMstSkillValue> {
public:
    bool init(const Json* json) override;

    bool isDamage() const { return valueKind == SkillKind::Physical || valueKind == SkillKind::Magic; }
    /// The type for icons and filters: a damage row's element, Element::Heal, or Element::None.
    int getType() const;

    ZqInt valueKind;  ///< A SkillKind.
    ZqInt target;     ///< A SkillTarget.
    ZqInt element;    ///< The Element of a damage row; the buff kind of a buff row.
    ZqInt value;      ///< Percent: of attack for damage, of maximum HP for a heal. For a buff its amount.
    ZqInt turns;      ///< How long a buff lasts.
};
