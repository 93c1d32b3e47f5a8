/*
 * Puts a framed window on a modal screen and animates it alongside the base class's modal
 * transitions.
 */
#include "Classes/ui/DialogView.h"

#include "Classes/ui/ModalWindow.h"

void DialogView::onEnter() {
    MainLayers::onEnter();
    window = modalWindow::add(this, windowSize);
}

void DialogView::onExit() {
    window->stopAllActions();
    stopAllActions();
    MainLayers::onExit();
}

void DialogView::onEnterTrasitionModal(float) {
    window->runAction(modalWindow::popInAction());
    MainLayers::onEnterTrasitionModal(modalWindow::kPopSeconds);
}

void DialogView::onExitTrasition() {
    // Checked before the base does so, or a second call would animate the window again.
    if (isClosing()) return;
    window->runAction(modalWindow::beginClosing(this));
    onExitTrasitionModal(modalWindow::kPopSeconds);
}
