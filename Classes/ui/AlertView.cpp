/*
 * Builds a message box from the texts and callbacks that were set before it enters the tree. A tap
 * is ignored while input is locked. A tap that counts disables the buttons, plays its sound and
 * ends in `_onCloase`, which locks input for good, animates the window out, runs the chosen
 * callback and removes the alert. While it is shown, it follows its parent's width so as to stay
 * centred.
 */
#include "Classes/ui/AlertView.h"

#include "Classes/model/ZqSound.h"
#include "Classes/ui/ModalWindow.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/Widgets.h"

AlertView* AlertView::create() {
    return createNode<AlertView>();
}

AlertView* AlertView::create(const std::string& title, const std::string& message) {
    AlertView* alert = create();
    alert->setTitle(title);
    alert->setMessage(message);
    return alert;
}

AlertView* AlertView::tell(Node* parent, const std::string& title, const std::string& message, Callback then) {
    AlertView* alert = create(title, message);
    alert->okCallback = std::move(then);
    return parent->addChild(alert, z::Alert, tag::Modal);
}

AlertView* AlertView::ask(Node* parent, const std::string& title, const std::string& question, Callback yes,
                          Callback no) {
    AlertView* alert = create(title, question);
    // A question is recognised by both callbacks being set, so a missing one becomes an empty
    // function. With `no` left null, only one button would appear.
    alert->okCallback = yes ? std::move(yes) : [] {};
    alert->cancelCallback = no ? std::move(no) : [] {};
    return parent->addChild(alert, z::Alert, tag::Modal);
}

void AlertView::onEnter() {
    Node::onEnter();
    setContentSize(designSize());
    window = modalWindow::add(this, windowSize);
    fitToParent();
    // A scene follows the window's shape; the alert stays in the middle of it.
    scheduleUpdate();
    // Spawn runs both parts side by side, so the unlocking does not wait for the window to finish
    // popping in.
    window->runAction(act::spawn(modalWindow::popInAction(), [this] { inputLocked = false; }));
    addLabel(window, title, {.size = 30}, at::top(0, -45).z(31));
    Label* text = addLabel(window, message, {.size = static_cast<float>(messageFontSize)}, at::centre().z(32));
    text->setDimensions(windowSize.width - 100);
    addButtons();
}

void AlertView::update(float /*seconds*/) {
    if (getParent()->getContentSize().width != parentWidth_) fitToParent();
}

void AlertView::fitToParent() {
    parentWidth_ = getParent()->getContentSize().width;
    // For example, a design width of 640 in a parent 800 wide gives x = 80.
    setPositionX((parentWidth_ - designSize().width) / 2);
}

void AlertView::onExit() {
    // These actions capture `this`, so none may outlive the alert's time on screen.
    window->stopAllActions();
    stopAllActions();
    Node::onExit();
}

void AlertView::addButtons() {
    const bool isQuestion = okCallback && cancelCallback;
    // A text that is already set wins over the default.
    if (okText.empty()) okText = isQuestion ? "はい" : "とじる";
    buttons_.push_back(addBlueButton(window, okText,
                                     closer(isQuestion ? Se::Decide : Se::Back, [this] { _onExitOK(); }),
                                     at::bottom(isQuestion ? 180 : 0, 0).z(33), 45, 5));
    if (isQuestion) {
        if (cancelText.empty()) cancelText = "いいえ";
        buttons_.push_back(addRedButton(window, cancelText, closer(Se::Back, [this] { _onExitCancel(); }),
                                        at::bottom(-180, 0).z(33), 45, 5));
    }
    for (SpriteMenu* button : buttons_) popIn(button, 0.3f);
}

AlertView::Callback AlertView::closer(int sound, Callback close) {
    return [this, sound, close = std::move(close)] {
        // The lock is read at tap time and only read here: `_onCloase` sets it, and would return
        // early if it were already set.
        if (inputLocked) return;
        for (SpriteMenu* button : buttons_) button->setEnable(false, true);
        ZqSound::playSE(sound);
        close();
    };
}

void AlertView::_onExitOK() {
    _onCloase(okCallback);
}

void AlertView::_onExitCancel() {
    _onCloase(cancelCallback);
}

void AlertView::_onCloase(Callback then) {
    // Tests and sets the lock in one step, so a second call cannot run a callback again.
    if (std::exchange(inputLocked, true)) return;
    window->runAction(act::seq(modalWindow::beginClosing(this), [this, then = std::move(then)] {
        if (then) then();
        removeFromParent();
    }));
}
