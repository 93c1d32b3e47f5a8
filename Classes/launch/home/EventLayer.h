#pragma once

#include "Classes/ui/WebDialog.h"

/// The dialog with the page of the running events. Push it at z::WebDialog.
class EventLayer final : public WebDialog {
public:
    static EventLayer* create() { return createNode<EventLayer>(); }

    void onEnterTrasitionModal(float delay) override;
    using WebDialog::onExitTrasition;
    void onExitTrasition() override;

    /// Runs as the dialog begins to close.
    Callback closeCallback;
};
