#pragma once

#include "Classes/growth/shared/MobPickScreen.h"

/// A grid in which several creatures are ticked to be used up, so locked ones and unit members are dimmed.
class MobTickScreen : public MobPickScreen {
public:
    /// Takes the marks off the creatures, or other grids would draw them too.
    void onExitTrasition(Callback done) override;

protected:
    MobTickScreen() : MobPickScreen(MobListView::kSpareOnly) {}

    /// Adds the grid, which edits `ticked` in place. A tick beyond the limit runs `onFull` instead.
    void addTickGrid(RefVector<ZqObjMob>* ticked, int limit, Callback onFull, Filter isPickable = {});
    /// The large button over the foot of the grid.
    void addConfirmButton(const std::string& caption, const Tap& tap);

private:
    /// Ticks the creature and appends it to `ticked`, or undoes that. False, with no change, when `ticked` is full.
    static bool toggleSelection(RefVector<ZqObjMob>& ticked, ZqObjMob* creature, int limit);
};
