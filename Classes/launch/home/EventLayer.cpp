/*
 * Titles the dialog and loads the events page before the base class opens it, and runs
 * closeCallback before the base class closes it.
 */
#include "Classes/launch/home/EventLayer.h"

#include "Classes/launch/Pages.h"

void EventLayer::onEnterTrasitionModal(float) {
    addLabel(window, "イベント", {.size = 30}, at::top(0, -45).z(15));
    loadResoucePage(page::kEvents);
    WebDialog::onEnterTrasitionModal(0.2f);
}

void EventLayer::onExitTrasition() {
    if (closeCallback) closeCallback();
    WebDialog::onExitTrasition();
}
