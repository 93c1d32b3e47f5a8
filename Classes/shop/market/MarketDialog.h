#pragma once

#include <string>

#include "Classes/shop/TradeDialog.h"

namespace engine {
class EditBox;
}

/// A market dialog, which is about one item.
class MarketDialog : public TradeDialog {
protected:
    static constexpr Color kFigureColor{230, 230, 230};

    /// Adds the heading and the item's icon and name. False for an item that the master table lacks: it
    /// cannot be traded, so the dialog should offer nothing more.
    bool addItem(const std::string& heading, int itemId, float nameY);
    /// A line beside the icon.
    void addItemLine(const std::string& text, float size, float y, Color color = kWhite);
    void addUnitPrice(int price, float headingY);
    engine::EditBox* addNumberBox(float width, int digits, int number, float y);

    /// Ends the loading overlay and closes: at once, or after the screen behind has begun to show the change.
    void finish();
    void finishSoon();

    std::string itemName;
};
