#pragma once

#include "Classes/Engine.h"
#include "platform/widget/ScrollView.h"

class IconTable;

/// Supplies the icons of an IconTable and hears what is done to them.
class IconTableDelegate {
public:
    virtual ~IconTableDelegate() = default;

    virtual void scrollViewDidScroll(IconTable* /*table*/) {}
    virtual void tableIconTouched(IconTable* /*table*/, int /*index*/) {}
    virtual void tableIconHighlight(IconTable* /*table*/, int /*index*/) {}
    virtual void tableIconUnhighlight(IconTable* /*table*/, int /*index*/) {}
    virtual void tableIconLongTouched(IconTable* /*table*/, int /*index*/) {}
    virtual int tableIconMaxCount() = 0;
    /// A new node anchored at its centre, or null to leave the cell empty.
    virtual Node* tableIconAtIndex(IconTable* table, int index) = 0;
};

/// A scrolling grid of square icons. Only the rows in view, and two more, are built at any time.
class IconTable final : public ScrollView {
public:
    /// The delegate must outlive the grid's time on stage; it is normally its parent.
    static IconTable* create(IconTableDelegate* delegate, Size viewSize);
    explicit IconTable(Size viewSize) : ScrollView(viewSize) {}

    void onEnter() override;
    void onExit() override;

    // These take effect at the next updateTableIcon.
    void setDelegate(IconTableDelegate* value) { delegate = value; }
    void setColumn(float value) { column = value; }
    void setSpaceTop(float value) { spaceTop = value; }
    void setSpaceBottom(float value) { spaceBottom = value; }

    /// Rebuilds the grid from the delegate and shows its top.
    void updateTableIcon();
    /// Jumps to the vertical offset, held within the content.
    void setOffset(Vec2 offset);
    /// Null when that icon is not built at the moment.
    Node* getIconWithIndex(int index) const;

private:
    void scrollViewDidScroll() override;
    void checkTableIcon();
    void _updateContentSize();
    Vec2 _offsetFromIndex(int index) const;
    int _indexFromOffset(Vec2 point) const;
    int iconCount() const;
    float cellSize() const;
    float rowHeight() const;

    bool onTouchBegan(const Touch& touch);
    void onTouchEnded(const Touch& touch);
    /// Ends the press, if there is one, and returns the index that was pressed, or -1.
    int endPress();

    int selectedIndex = -1;
    float column = 5;
    float spaceTop = 80;
    float spaceBottom = 160;
    IconTableDelegate* delegate = nullptr;
    ActionHandle longPressAction;
};
