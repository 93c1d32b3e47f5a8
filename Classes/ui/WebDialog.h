#pragma once

#include <string>

#include "Classes/ui/DialogView.h"

namespace engine {
class WebView;
}

/// A dialog that shows one page of the resource server. Push it first, then load its page.
class WebDialog : public DialogView {
public:
    static WebDialog* create();

    bool init() override;
    void onEnter() override;
    void onEnterTrasitionModal(float delay) override;
    using DialogView::onExitTrasition;
    void onExitTrasition() override;

    /// Adds a button that returns from a followed link. Call it before the dialog is pushed.
    void enableBackButton() { backButtonEnabled = true; }
    void loadResoucePage(const std::string& pageId);

private:
    void addPageBackButton();

    engine::WebView* webView = nullptr;
    bool backButtonEnabled = false;
};
