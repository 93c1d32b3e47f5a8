#pragma once

#include "Classes/ui/DialogView.h"

/// The base of the dialogs that choose which elements a list shows. Choices go straight into the list's setting;
/// confirming redraws the list, and cancelling leaves them for its next rebuild.
class ListFilterDialog : public DialogView {
public:
    using DialogView::onExitTrasition;
    void onExitTrasition() override;

protected:
    virtual int& filterMask() = 0;
    virtual void refreshList() = 0;

    void addHeading(const std::string& text);
    void addNote(const std::string& text, float y);
    /// The toggle of bit `index` of the mask: fire, wood, water, light, dark, none.
    void addToggle(int index, float x, float y);
    /// `refusalSound` goes with the alert when every toggle is off.
    void addConfirmAndCancel(int refusalSound);

    /// Flips the bit, if any, and repaints the toggles.
    void _setFilter(int bit);

private:
    void confirm(int refusalSound);
};
