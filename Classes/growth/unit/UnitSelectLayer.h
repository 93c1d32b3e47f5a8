#pragma once

#include "Classes/growth/shared/MobPickScreen.h"

/// The grid from which one cell of a unit is filled or emptied.
class UnitSelectLayer final : public MobPickScreen {
public:
    struct Cell {
        int unit = 0;
        int no = 0;  ///< The place within the unit.
    };

    static UnitSelectLayer* create() { return createNode<UnitSelectLayer>(); }
    UnitSelectLayer() : MobPickScreen(MobListView::kEmptyCell) {}

    void setUnitNo(Cell cell);
    void onEnterTrasition(Callback done) override;

private:
    /// Null empties the cell, and the later members move up.
    void _startChangeUnit(const ZqObjMob* picked);

    Cell unitNo;
};
