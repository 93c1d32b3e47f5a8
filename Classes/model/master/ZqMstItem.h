#pragma once

#include "Classes/model/ZqRecord.h"

namespace ItemKind {
enum : int { Other = 0, SkillBase = 1, Option = 2 };
}  // namespace ItemKind

/// One item.
class ZqMstItem final : public ZqRecordOf<ZqMstItem> {
public:
    bool init(const Json* json) override;

    ZqInt id;
    std::string name;
    ZqInt rarity;
    ZqInt itemKind;  ///< An ItemKind.
    std::string description;
};
