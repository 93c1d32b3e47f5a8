#pragma once

#include "Classes/ui/Widgets.h"
#include "Classes/ui/list/IconTable.h"

class MainLayers;

/// What a list remembers while its screen rebuilds it. Screen and view share the record, so either may go first.
struct GridSetting : Ref {
    static constexpr float kNoOffset = 99;

    float savedOffsetY = kNoOffset;
};

/// What the creature, skill and item lists have in common. A list fills its parent and builds itself when it enters
/// the stage; to show other data, replace it with a new one over the same setting.
class GridListView : public Layer, public IconTableDelegate {
public:
    void onEnter() override;
    void onExit() override;

    void tableIconHighlight(IconTable* table, int index) override;
    void tableIconUnhighlight(IconTable* table, int index) override;

    IconTable* getIconTable() const { return iconTable; }

protected:
    /// Null while the list has been given no setting; it then shows nothing.
    virtual GridSetting* gridSetting() const = 0;
    virtual void build() = 0;

    /// Adds the grid with its bottom edge at `y`, scrolled to where the setting says.
    void addTable(float y, float spaceTop, float spaceBottom);
    void saveOffset();

    /// The button at the top right that opens a dialog. It is a child of the hub, so as to lie over the header, and
    /// leaves with the list.
    void addDialogButton(const std::string& picture, const std::string& caption, const TextStyle& style,
                         std::function<MainLayers*()> makeDialog);
    /// Slides the grid out, runs `whileHidden`, rebuilds the icons and slides it back. The list is busy meanwhile.
    void redraw(const Action& whileHidden = {});

    /// Makes the icon grow and pulse until `deselect`.
    void select(int index, float scale);
    void deselect(float restingScale);

    /// The bit of an element, 1 to 5, in a filter mask; 0, which passes every mask, for any other number.
    static int elementBit(int element);
    static bool passes(int bit, int mask) { return (mask | bit) == mask; }

    IconTable* iconTable = nullptr;
    int selectedIndex = -1;
    bool busy = false;

private:
    Weak<Node> dialogButton_;
};
