#pragma once

#include <vector>

#include "Classes/ui/ListScreen.h"

/// One large button of a menu screen.
struct MenuEntry {
    std::string text;
    std::function<void()> open;  ///< Runs after the busy guard and the select sound.
    std::string icon{};
    int requiredRank = 0;  ///< Below it the entry is disabled under a lock plate.
    bool enabled = true;
};

/// A screen that is a column of large buttons.
class MenuScreen : public ListScreen {
protected:
    /// Builds the whole menu, with room for `reservedRows` if that is more than it has entries.
    void addMenu(const std::vector<MenuEntry>& entries, int reservedRows = 0);

    /// A menu that looks a little different sets these before it calls addMenu.
    Rgba captionOutline{70, 70, 35, 250};
    Place iconPlace = at::bottom(140, 16, 0).anchor(0.5f, 0);

private:
    void setMenu(const MenuEntry& entry, int index);
    void addLockPlate(int requiredRank, int index);
};
