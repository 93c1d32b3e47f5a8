#pragma once

#include "Classes/ui/GridScreen.h"
#include "Classes/ui/list/MobListView.h"

class ZqObjMob;

/// A step of a flow whose content is a grid of creatures. It is kept in the history, and its grid comes back with the
/// scroll position, order and filter that it was left with.
class MobPickScreen : public GridScreen {
protected:
    using Pick = std::function<void(ZqObjMob*)>;
    using Filter = std::function<bool(const ZqObjMob&)>;

    /// `listFlags` holds MobListView::Flag bits.
    explicit MobPickScreen(int listFlags = 0);

    /// Adds the grid of all owned creatures. `onPick` never runs while the screen is busy, and gets null only for the
    /// empty cell of a grid that has one. Creatures that `isPickable` rejects are dimmed.
    void addMobGrid(Pick onPick, Filter isPickable = {});
    void addMobGrid(RefVector<ZqObjMob> creatures, Pick onPick, Filter isPickable = {});
    /// For a pick that opens a screen on which the creature stands: its picture is decoded while this screen leaves,
    /// so that the next one need not load it in its first frame.
    static Pick standingNext(Pick onPick);

    RefPtr<MobListView::Setting> listSetting;
};
