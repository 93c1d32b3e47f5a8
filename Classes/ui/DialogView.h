#pragma once

#include "Classes/ui/MainLayers.h"

/// The base of the modal screens that are a framed window over a dimmed hub. It also works with `scene` null.
class DialogView : public MainLayers {
public:
    void onEnter() override;
    void onExit() override;
    /// Pops the window in; the delay is not used.
    void onEnterTrasitionModal(float delay) override;

    using MainLayers::onExitTrasition;
    /// Closes the dialog. It is `busy` from then on.
    virtual void onExitTrasition();

protected:
    NineSlice* window = nullptr;  ///< There once the dialog has been added.
    Size windowSize{650, 700};
};
