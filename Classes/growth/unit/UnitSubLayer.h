#pragma once

#include "Classes/Engine.h"

class MobUnitLayer;
class ZqObjMob;

/// One page of the units screen: the three cells of a unit.
class UnitSubLayer final : public Layer {
public:
    static UnitSubLayer* create(MobUnitLayer* owner, RefVector<ZqObjMob> members);

    void onEnter() override;

private:
    /// `member` is null for an empty cell.
    void editCell(const ZqObjMob* member);

    MobUnitLayer* owner = nullptr;
    RefVector<ZqObjMob> members;
};
