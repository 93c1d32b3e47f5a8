/*
 * Shows a web view inside the dialog's window. The view is made in onEnter, the buttons come with
 * the entry transition, and loadResoucePage can only work between onEnter and the exit. The exit
 * clears the pointer, which the back button and the loader test before they use it.
 */
#include "Classes/ui/WebDialog.h"

#include <cctype>

#include "Classes/model/ZqSound.h"
#include "Classes/ui/Motions.h"
#include "common/Settings.h"
#include "platform/widget/WebView.h"

namespace {

constexpr int kWebViewTag = 20;

/// Notices and gachas bring their page ids from the server; none may add to the address.
std::string percentEncode(const std::string& text) {
    std::string encoded;
    for (const unsigned char byte : text) {
        // The bytes are unsigned because isalnum must not be given a negative value. An id of
        // \"a/b&c\" becomes \"a%2Fb%26c\" and stays a single query value.
        const bool plain = byte < 0x80 && (std::isalnum(byte) || byte == '-' || byte == '_' || byte == '.');
        encoded += plain ? std::string(1, static_cast<char>(byte)) : fmt::format("%{:02X}", byte);
    }
    return encoded;
}

}  // namespace

WebDialog* WebDialog::create() {
    return createNode<WebDialog>();
}

bool WebDialog::init() {
    // Set before the base class's init, so that whatever is built there already sees this size.
    windowSize = {650, 900};
    return DialogView::init();
}

void WebDialog::onEnter() {
    DialogView::onEnter();
    webView = WebView::create();
    webView->setContentSize({600, 800});
    webView->setScalesPageToFit(true);
    addNode(this, webView, at::centre(0, 70).z(20).tag(kWebViewTag).anchor(0.5f, 0.5f));
}

void WebDialog::onEnterTrasitionModal(float delay) {
    const Tap close = guarded(Se::Back, [this] { onExitTrasition(); });
    popIn(addBlueButton(window, "とじる", close, at::bottom(0, -70).z(50), 45, 5), 0.2f);
    // The flag is read only here, so setting it later adds no button.
    if (backButtonEnabled) addPageBackButton();
    DialogView::onEnterTrasitionModal(delay);
}

void WebDialog::addPageBackButton() {
    const Tap goBack = guarded([this] {
        // The button can outlive the web view, which goes first when the dialog closes.
        if (webView) webView->goBack();
    });
    SpriteMenu* button = addButton(window, "100.037.png", "もどる", {.size = 33}, goBack, at::top(-250, -10).z(51));
    button->setScale(0.8f);
    fadeInSafe(button);
}

void WebDialog::onExitTrasition() {
    // The pointer is cleared before the view is removed, so a second call or a late tap finds
    // null.
    if (webView) std::exchange(webView, nullptr)->removeFromParent();
    DialogView::onExitTrasition();
}

void WebDialog::loadResoucePage(const std::string& pageId) {
    // Before onEnter and after the exit there is no view, and the request is dropped.
    if (!webView) return;
    webView->loadURL(
        fmt::format("{}/resouce/html?page={}", common::Settings::current().resourceBaseUrl, percentEncode(pageId)));
}
