#pragma once

#include "Classes/model/Element.h"
#include "Classes/model/ZqRecord.h"

/// The class types of species. Any other number is the balance type.
namespace MobKind {
enum : int { Attack = 1, Defence = 2, Support = 3, Magic = 4, Experience = 91, Almighty = 92 };
}  // namespace MobKind

/// One creature species.
class ZqMstMob final : public ZqRecordOf<ZqMstMob> {
public:
    bool init(const Json* json) override;

    /// The class type as the player reads it.
    std::string getClassName() const;
    int getSellMoney() const;
    /// Experience and almighty creatures exist to be fed to others.
    bool isMaterial() const { return kind == MobKind::Experience || kind == MobKind::Almighty; }

    ZqInt id;
    std::string name;
    ZqInt rarity;   ///< 1 to 7.
    ZqInt element;  ///< An Element.
    ZqInt kind;     ///< A MobKind.
    ZqInt hpBase;
    ZqInt spBase;
    ZqInt attackBase;
    ZqInt defenceBase;
    ZqInt osValue;         ///< Sent by the server; nothing reads it.
    ZqInt specialSkillId;  ///< 0 for none.
    ZqInt growth;          ///< The factor of its level curve.
    ZqInt skillSlots;
};
