/*
 * Supplies what the hub's screens share: the timed ends of their transitions, the title, guarded
 * buttons, alerts, modal screens and the loading overlay. `busy` blocks guarded buttons during a
 * transition, while `closing_` marks a modal screen that has begun to leave. Work that belongs to
 * the hub goes through `findInHub` and `overlayParent`, so that it also copes with `scene` being
 * null. Delayed steps run through `Zq::SetTimeOut`.
 */
#include "Classes/ui/MainLayers.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/LoadingView.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/WebDialog.h"

namespace {

constexpr float kDefaultDelay = 0.1f;

/// Each gear turns by one tooth, or by a whole number of them, so that the plate looks the same afterwards.
void turnGears(const Node& plate) {
    // The position in this array is the tag of the gear it turns, matching tags 0 to 3 that
    // `MainScene::addTitlePlate` gives out. A 20-tooth gear, for example, turns by 360 / 20 = 18
    // degrees.
    const Action turns[] = {
        act::bounceOut(act::rotateBy(0.3, -360.f / 13)),
        act::rotateBy(0.3, 360.f / 20),
        act::backOut(act::rotateBy(0.3, 360.f / 7)),
        act::bounceOut(act::rotateBy(0.3, -90)),
    };
    for (int gearTag = 0; const Action& turn : turns) {
        if (Node* gear = plate.getChildByTag(gearTag++)) gear->runAction(turn);
    }
}

}  // namespace

bool MainLayers::init() {
    if (!Layer::init()) return false;
    setPosition(0, kMenuBarHeight);
    // The screen fills the space between header and menu bar: a design height of 1136 would leave
    // 1136 - 193 - 120 = 823.
    setContentSize({designSize().width, designSize().height - kHeaderHeight - kMenuBarHeight});
    return true;
}

void MainLayers::onEnterTrasition(Callback done) {
    onEnterTrasition(std::move(done), kDefaultDelay);
}

void MainLayers::onEnterTrasition(Callback done, float delay) {
    // Rows that have scrolled under the header must not be tapped through it.
    if (Node* strip = addButton(this, "100.003.png", {}, at::top().z(z::TouchStrip).anchor(0.5f, 0))) {
        strip->setOpacity(0);
    }
    // A leaving screen's label has lost this tag in `removeTitle`, so a label found here belongs
    // to the new screen. A screen must therefore call `addTitle` before this form, or the plate
    // fades out.
    if (!findInHub(tag::Title)) hideTitle();
    Zq::SetTimeOut(this, delay, [done = std::move(done)] {
        if (done) done();
    });
}

void MainLayers::onEnterTrasitionModal(float delay) {
    // Closing may begin before this delay is over. Plain `false` would then unlock a screen that
    // is on its way out.
    Zq::SetTimeOut(this, delay, [this] { busy = closing_; });
}

void MainLayers::onExitTrasition(Callback done) {
    onExitTrasition(std::move(done), kDefaultDelay);
}

void MainLayers::onExitTrasition(Callback done, float delay) {
    slideBackMenuOut();
    removeTitle();
    autoFadeOut();
    Zq::SetTimeOut(this, delay, [this, done = std::move(done)] {
        // Comes before `done`, because the hub's continuation may remove this screen.
        runExitCallback();
        if (done) done();
    });
}

void MainLayers::onExitTrasitionModal(float delay) {
    // Tests `closing_` and not `busy`, which is also set while the screen is still entering.
    if (closing_) return;
    closing_ = busy = true;
    slideBackMenuOut();
    autoFadeOut();
    Zq::SetTimeOut(this, delay, [this] {
        runExitCallback();
        removeFromParent();
    });
}

Node* MainLayers::addTitle(const std::string& text) {
    Node* plate = findInHub(tag::TitlePlate);
    // A plate is found only through `scene`, so past this line `scene` is not null.
    if (!plate) return nullptr;
    // Stops a fade-out begun by `hideTitle`, which would work against the fade-in.
    plate->stopAllActions();
    plate->runAction(act::fadeIn(0.3));
    turnGears(*plate);
    Label* label = addLabel(scene, text, {.size = 40, .outline = {{50, 50, 10, 255}, 6}},
                            at::top(-50, -200).z(z::Title).tag(tag::Title));
    slideIn(label, 0.25f, {50, 0});
    return plate;
}

void MainLayers::removeTitle() {
    Node* label = findInHub(tag::Title);
    if (!label) return;
    // Retagged before it moves, so that a title added during the next quarter of a second is the
    // only one the search finds.
    label->setTag(tag::Leaving);
    moveBy(label, 0.25f, {50, 0});
    fadeOutAndRemove(label, 0.25f);
}

void MainLayers::hideTitle() {
    fadeOut(findInHub(tag::TitlePlate), 0.2f);
}

SpriteMenu* MainLayers::addBackMenu(const Tap& tap) {
    SpriteMenu* button =
        addButton(this, "100.070.png", tap, at::top(-80, 20, 0).z(z::BackMenu).tag(kBackMenuTag).anchor(0, 0.5f));
    // Starts 80 to the left of its final place and slides in by the same amount.
    moveBy(button, 0.2f, {80, 0});
    return button;
}

void MainLayers::autoFadeOut() {
    for (Node* node : getChildrenByTag(kAutoFadeTag)) {
        node->setTag(tag::Leaving);
        fadeOut(node);
    }
}

SpriteMenu::Callback MainLayers::guarded(int sound, Callback act) {
    // The sound is inside the guarded part, so a tap on a busy screen is silent too.
    return guarded([sound, act = std::move(act)] {
        ZqSound::playSE(sound);
        act();
    });
}

SpriteMenu::Callback MainLayers::guarded(Callback act) {
    return [this, act = std::move(act)](SpriteMenu*) {
        // `busy` is read at each tap, not when the button is made.
        if (!busy) act();
    };
}

SpriteMenu* MainLayers::addBackButton(Callback goBack) {
    return addBackMenu(guarded(Se::Back, std::move(goBack)));
}

SpriteMenu* MainLayers::addHistoryBackButton(History history) {
    return addBackButton([this, history] {
        // Must be set before the exit transition ends, because the hub then reads it to choose
        // between keeping the screen emptied and dropping it.
        if (history == History::Drop) keepInHistory = false;
        scene->backLayer(1);
    });
}

SpriteMenu* MainLayers::addCornerButton(const std::string& picture, const std::string& caption, const TextStyle& style,
                                        Callback act) {
    SpriteMenu* button = addButton(this, picture, caption, style, guarded(Se::Select, std::move(act)),
                                   at::top(-10, -30, 1).z(z::CornerButton).tag(kAutoFadeTag).anchor(1, 1));
    fadeIn(button);
    return button;
}

void MainLayers::addGrid(Node* grid) {
    // Placed 100 to the right and moved back by 100, so it comes to rest in the middle.
    moveBy(addNode(this, grid, at::bottom(100, 0).z(z::Content).tag(tag::Content)), 0.15f, {-100, 0});
}

void MainLayers::slideGridOut() {
    slideOut(getChildByTag(tag::Content), 0.1f, {100, 0});
}

void MainLayers::tell(const std::string& title, const std::string& message, Callback then) {
    AlertView::tell(overlayParent(), title, message, tiedToScreen(std::move(then)));
}

void MainLayers::refuse(const std::string& title, const std::string& message, Callback then) {
    ZqSound::playSE(Se::Error);
    tell(title, message, std::move(then));
}

void MainLayers::ask(const std::string& title, const std::string& question, Callback yes, Callback no) {
    AlertView::ask(overlayParent(), title, question, tiedToScreen(std::move(yes)), tiedToScreen(std::move(no)));
}

void MainLayers::pushModal(MainLayers* modal, int zOrder) {
    if (!modal) return;
    // Set before the modal screen is added, so that it can reach the hub from its `onEnter` on.
    modal->scene = scene;
    modal->showModalOn(overlayParent(), zOrder);
}

void MainLayers::showModalOn(Node* parent, int zOrder) {
    // Stays set until the entry delay runs out, so guarded buttons ignore taps meanwhile.
    busy = true;
    // Replaces the area that `init` chose between header and menu bar: a modal screen covers the
    // whole design size.
    setContentSize(designSize());
    setPosition(0, 0);
    parent->addChild(this, zOrder, tag::Modal);
    onEnterTrasitionModal(kDefaultDelay);
}

WebDialog* MainLayers::showWebPage(const std::string& pageId) {
    WebDialog* dialog = WebDialog::create();
    pushModal(dialog, z::WebDialog);
    dialog->loadResoucePage(pageId);
    return dialog;
}

void MainLayers::showHelpOnce(HelpPopup help, const std::string& pageId) {
    ZqData* data = ZqData::getInstance();
    if (data->checkHelpPopup(help)) return;
    showWebPage(pageId);
    data->setHelpPopup(help);
}

std::function<void(float)> MainLayers::beginLoading() {
    LoadingView::start(overlayParent());
    // Holds the parent weakly: a reply that arrives after the parent is gone finds null and does
    // nothing.
    return [parent = Weak<Node>(overlayParent())](float delay) {
        if (!parent) return;
        if (delay <= 0) return LoadingView::endAll(parent);
        // On the overlay's parent, because the screen may leave meanwhile.
        Zq::SetTimeOut(parent, delay, [parent] { LoadingView::endAll(parent); });
    };
}

void MainLayers::changeTo(MainLayers* screen) {
    scene->changeLayer(screen);
}

void MainLayers::slideBackMenuOut() {
    slideOut(getChildByTag(kBackMenuTag), 0.1f, {-100, 0});
}

void MainLayers::runExitCallback() {
    // Calls a copy, so the function stays intact even if it replaces `exitCallback` or destroys
    // the screen.
    if (const auto callback = exitCallback) callback(scene, this);
}

Node* MainLayers::findInHub(int tag) const {
    return scene ? scene->getChildByTag(tag) : nullptr;
}

// Prefers the hub, so an overlay survives the screen that raised it; outside the hub it takes the
// screen's parent, and the screen itself only when it has none.
Node* MainLayers::overlayParent() {
    if (scene) return scene;
    return getParent() ? getParent() : this;
}

MainLayers::Callback MainLayers::tiedToScreen(Callback callback) {
    // An empty callback must stay empty, since callers test for that; a wrapper around it would
    // count as set.
    if (!callback) return {};
    return whileAlive(this, std::move(callback));
}
