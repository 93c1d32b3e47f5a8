#pragma once

#include <string>

#include "Classes/ui/MainLayers.h"

/// The dialog of the shop and the market: texts on a dimmed hub, over "もどる" and one action button.
/// Push it at z::Modal. Positions count from its centre.
class TradeDialog : public MainLayers {
public:
    void onEnter() override;
    void onEnterTrasitionModal(float delay) override;

    using MainLayers::onExitTrasition;
    /// Closes the dialog. Its buttons are dead from then on.
    void onExitTrasition();

protected:
    static constexpr Color kHeadingColor{240, 235, 200};

    /// Adds all but the dimming and "もどる", which is there whatever else can be shown.
    virtual void build() = 0;

    /// A place for a part, which then fades out with the dialog.
    static Place partAt(float x, float y, int zOrder = 30);
    /// These fade in.
    Label* addText(const std::string& text, const TextStyle& style, const Place& place);
    void addHeading(const std::string& text, float size, float y);
    void addActionButton(const std::string& caption, const Tap& tap);
};
