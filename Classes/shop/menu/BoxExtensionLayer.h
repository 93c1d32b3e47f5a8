#pragma once

#include "Classes/shop/TradeDialog.h"

/// The dialog that enlarges the creature box, in steps paid with premium currency.
class BoxExtensionLayer final : public TradeDialog {
public:
    static constexpr const char* kTitle = "ボックス拡張";

    static BoxExtensionLayer* create() { return createNode<BoxExtensionLayer>(); }

private:
    void build() override;
    SpriteMenu* addStepButton(const std::string& sign, float x, int change);
    void refreshDisplay();
    void confirm();
    void extend();

    int cost() const;
    int extendedSize() const;

    Label* sizeLabel_ = nullptr;
    Label* costLabel_ = nullptr;
    SpriteMenu* minusButton_ = nullptr;
    SpriteMenu* plusButton_ = nullptr;
    int steps_ = 1;
};
