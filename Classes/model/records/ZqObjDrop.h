#pragma once

#include "Classes/model/ZqRecord.h"

namespace DropKind {
/// All kinds from Creature to LastCreature are creatures.
enum : int { Creature = 1, LastCreature = 3, Item = 10, Skill = 11, Gold = 20, Premium = 30 };
}  // namespace DropKind

/// One reward or drop.
class ZqObjDrop final : public ZqRecordOf<ZqObjDrop> {
public:
    bool init(const Json* json) override;

    RefPtr<ZqObjDrop> copy() const;
    bool isCreature() const { return kind >= DropKind::Creature && kind <= DropKind::LastCreature; }

    int kind = 0;  ///< A DropKind.
    ZqInt id;      ///< The species, item or skill; currencies have none.
    ZqInt amount;  ///< A creature's level; otherwise how many.
};
