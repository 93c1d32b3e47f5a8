#pragma once

#include "Classes/ui/MainLayers.h"
#include "platform/widget/ScrollView.h"

/// A screen whose content is a column of rows that slide in and scroll beneath the header and the menu bar.
class ListScreen : public MainLayers {
public:
    using MainLayers::onExitTrasition;
    /// Slides the list out to the right.
    void onExitTrasition(Callback done) override;

protected:
    /// The measures of a list.
    struct Rows {
        float pitch = 180;
        float lowerBy = 0;       ///< Room above the first row, for tabs.
        float margin = 463;      ///< The content's height beyond its rows.
        int firstTag = 0;        ///< Row i is tagged firstTag + i.
        float entrySeconds = 0;  ///< One entry time for all rows; 0 staggers them.
    };

    /// Adds the empty list, in place of an earlier one.
    void addScrollView();
    /// Empties the list, sizes it for `count` rows and shows its top.
    void resetRows(int count, const Rows& rows);
    void resetRows(int count);

    /// Where row `index` starts its slide.
    Place rowPlace(int index, float raise = 0) const;
    /// Adds a row that is a button, and slides it in. A disabled row looks pressed.
    SpriteMenu* addRowButton(const std::string& picture, int index, const Tap& tap, bool enabled = true);
    /// Adds a row that takes no taps itself, and slides it in.
    Sprite* addRowPlate(const std::string& picture, int index);

    RefPtr<ScrollView> scrollView;  ///< Counted, because a late reply can find the screen emptied.

private:
    void slideRowIn(Node* row, int index) const;

    Rows rows_;
};
