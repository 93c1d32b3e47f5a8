/*
 * Runs the hub: a fixed frame of background, header, title plate and menu bar, with one current
 * screen inside it. A switch marks the hub and the screens involved as busy, plays the leaving
 * screen's exit transition, and in its continuation makes the next screen current and enters it;
 * the end of that entry clears `busy`. `changeLayer` shows a given screen, while `nextLayer` and
 * `backLayer` move `historyIndex` along `history`. Kept screens remain children of the hub without
 * their content, and build it again when they are entered.
 */
#include "Classes/ui/MainScene.h"

#include <algorithm>
#include <set>

#include "Classes/Routes.h"
#include "Classes/model/ContentFolders.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/ZqTimer.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/LoadingView.h"
#include "Classes/ui/MainSceneHeader.h"
#include "Classes/ui/MainSceneMenu.h"
#include "Classes/ui/MainSceneTouch.h"
#include "Classes/ui/ModalWindow.h"
#include "Classes/ui/SceneChanger.h"
#include "Classes/ui/icon/MobIcon.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"

namespace {

bool isPastLessons() {
    // The gacha lesson itself does not count as past.
    return Zq::getTutorialNo() > TutorialNo::Gacha;
}

constexpr const char* kBackground = "100/010.png";
constexpr const char* kTopDecoration = "100/011.png";

}  // namespace

std::vector<std::string> MainScene::pictures() {
    std::vector<std::string> files{
        kBackground,   kTopDecoration, "100/020.png", "100/013.png",         "100/012.png",        "101/010.png",
        "101/011.png", "101/012.png",  "101/013.png", "003/015.png",         "003/016.png",        "003/017.png",
        "101/100.png", "100/300.png",  "100/301.png", modalWindow::kPicture, LoadingView::kPicture};
    if (const ZqObjMob* leader = ZqData::getInstance()->getSelectedUnitMob()) {
        files.push_back(MobIcon::imagePicture(leader->masterId));
    }
    for (const ZqMstGacha* gacha : orEmpty(ZqMaster::getInstance()->gachaList)) files.push_back(gacha->getImagePath());
    for (const std::string& banner : ZqMaster::getInstance()->eventBanners) {
        files.push_back(ZqMaster::getEventBannerPath(banner));
    }
    // The sets reduce duplicates: creatures of species 5, 5 and 8 add two icons, not three.
    std::set<int> species;
    for (const ZqObjMob* mob : orEmpty(ZqData::getInstance()->mobs)) species.insert(mob->masterId);
    for (const int id : species) files.push_back(Folder::picture(Folder::CreatureIcons, std::to_string(id)));
    std::set<int> items;
    for (const ZqObjItem* stack : orEmpty(ZqData::getInstance()->items)) items.insert(stack->itemId);
    for (const int id : items) files.push_back(Folder::picture(Folder::ItemIcons, std::to_string(id)));
    return files;
}

Scene* MainScene::createScene() {
    MainScene* hub = create();
    ZqData::getInstance()->hubScene = hub;
    return Zq::createScene(hub);
}

MainScene* MainScene::create() {
    return createNode<MainScene>();
}

bool MainScene::init() {
    if (!Layer::init()) return false;
    setContentSize(designSize());
    addChild(MainSceneTouch::create(), z::Loading)->scene = this;
    addFrame();
    addTitlePlate();
    mainMenu = addChild(MainSceneMenu::create(), z::MenuBar);
    mainMenu->scene = this;
    // The timer calls this every second, so it is tied to the hub's life here and also
    // unregistered in `onExit`.
    ZqTimer::getInstance()->addPerSecondEvent(this, whileAlive(this, [this](ZqTimer*) { header_->tickStamina(); }));
    return true;
}

void MainScene::addFrame() {
    addSprite(this, kBackground, at::centre().z(z::Background).tag(tag::Background));
    addSprite(this, kTopDecoration, at::top().z(z::TopDecoration).anchor(0.5f, 1));
    addSprite(this, "100.011.png", at::bottom().z(z::MenuBarBackground).tag(tag::MenuBarBackground).anchor(0.5f, 0));
    header_ = addNode(this, MainSceneHeader::create([this] { openStore(); }),
                      at::top(35, -15).z(z::Header).tag(tag::Header).anchor(0.5f, 1));
}

void MainScene::addTitlePlate() {
    Sprite* plate = addSprite(this, "100.004_0.png", at::top(0, -43).z(z::TitlePlate).tag(tag::TitlePlate));
    // Lets the gears fade together with the plate, which stays invisible until a screen's
    // `addTitle` fades it in.
    plate->setCascadeOpacityEnabled(true);
    plate->setOpacity(0);
    // Tags 0 to 3 pair each gear with its turn in `turnGears`, so they must keep this order.
    addSprite(plate, "100.004.png", at::centre().z(1).tag(0));
    addSprite(plate, "100.004_1.png", at::centre(-50, 15).z(11).tag(1));
    addSprite(plate, "100.004_2.png", at::centre(60, 0).z(12).tag(2));
    addSprite(plate, "100.004_3.png", at::centre(-30, -15).z(13).tag(3));
}

void MainScene::onEnter() {
    Layer::onEnter();
    // Holds off menu and store taps until the entry has been decided, after the scene transition.
    busy = true;
    ZqNativeClass::setIdleTimerDisabled(false);
}

void MainScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Loaded only as a screen opens, they would make its first frame late.
    TextureCache::prepare(pictures());
    ZqSound::prepareSE({Se::Decide, Se::Select, Se::Back, Se::Error});
    ZqSound::fadeInBGM(Bgm::Hub, 1);
    // A callback set beforehand replaces the usual entry, but only past the lessons. In every
    // other case `startEnter` follows 0.4 seconds later.
    if (enterCallback && isPastLessons()) {
        enterCallback(this);
        busy = false;
    } else {
        Zq::SetTimeOut(this, 0.4f, [this] { startEnter(); });
    }
}

void MainScene::onExit() {
    cleanKeepLayer();
    ZqTimer::getInstance()->removePerSecondEvent(this);
    // The next hub registers itself when it is created, which can be before this one exits.
    // Clearing the pointer unconditionally would then lose the new hub.
    if (ZqData* data = ZqData::getInstance(); data->hubScene == this) data->hubScene = nullptr;
    Layer::onExit();
}

void MainScene::startEnter() {
    busy = false;
    if (isPastLessons()) {
        MainLayers* eventPage = routes::create(routes::Screen::EventPage);
        // The event page comes first, and closing it leads on to the offer to resume a battle,
        // which in turn leads to the home screen or the battle.
        eventPage->exitCallback = [](MainScene* hub, MainLayers*) { hub->offerResume(); };
        pushModalLayer(eventPage, z::WebDialog);
    } else if (Zq::getTutorialNo() == TutorialNo::Quest && routes::hasSavedBattle()) {
        _loadBattleScene();
    } else {
        openHome();
    }
}

void MainScene::offerResume() {
    // With nothing to resume, the home screen opens at once.
    if (!routes::hasSavedBattle()) return openHome();
    AlertView* offer = AlertView::ask(
        this, "クエスト", "クエスト挑戦中のデータが\nあります。\n\n再開しますか？", [this] { _loadBattleScene(); },
        [this] { abandonSavedBattle(); });
    // It comes before any screen, so it is none of the modal screens that the hub tags.
    offer->setTag(tag::None);
}

void MainScene::_loadBattleScene() {
    const routes::SavedBattleRoute saved = routes::readSavedBattle();
    // The battle scene is created only once the iris covers the hub. If none can be made, the iris
    // is taken away, the music returns and the save is discarded on the way home.
    closeIris(saved.assets, [this, createBattle = saved.createScene] {
        if (Scene* battle = createBattle()) return Director::getInstance()->replaceScene(battle);
        // A damaged file would otherwise come back at every launch.
        iris_->removeFromParent();
        ZqSound::fadeInBGM(Bgm::Hub, 1);
        abandonSavedBattle();
    });
}

void MainScene::abandonSavedBattle() {
    routes::discardSavedBattle();
    openHome();
}

void MainScene::closeIris(const Assets& coming, std::function<void()> whenCovered) {
    SceneChanger* iris = SceneChanger::create();
    iris_ = iris;
    // Set before the action starts, so that it is in place whenever the iris reports the hub as
    // covered.
    iris->callback = std::move(whenCovered);
    pushModalLayer(iris, z::BattleEntry);
    iris->startEnterAction(coming);
}

void MainScene::openHome() {
    mainMenu->touchMenu(MainSceneMenu::kHome, true);
}

void MainScene::openStore() {
    if (busy) return;
    ZqSound::playSE(Se::Select);
    // During the lessons the tap still gives its sound but opens nothing.
    if (!isPastLessons()) return;
    changeLayer(routes::create(routes::Screen::Store));
    mainMenu->changeMenu(MainSceneMenu::kShop);
}

void MainScene::changeLayer(MainLayers* layer, int zOrder, bool clean) {
    if (!layer) return;
    beginSwitch(layer);
    // Added before the old screen leaves, so both are children of the hub until the exit
    // transition ends.
    addChild(layer, zOrder, tag::Screen);
    // The counted pointer keeps the new screen alive while the old one animates out.
    const auto show = [this, layer = RefPtr(layer), clean] {
        if (currentLayer) {
            currentLayer->removeTouchListeners();
            removeChild(currentLayer);
        }
        currentLayer = layer;
        if (clean) cleanKeepLayer();
        enterCurrent();
    };
    if (currentLayer) {
        currentLayer->onExitTrasition(show);
    } else {
        // The first screen has nothing to wait for, so it enters immediately.
        show();
    }
}

void MainScene::pushModalLayer(MainLayers* layer, int zOrder) {
    if (!layer) return;
    layer->scene = this;
    layer->showModalOn(this, zOrder);
}

void MainScene::pushModalLayer(Node* node, int zOrder) {
    if (!node) return;
    node->setContentSize(designSize());
    addChild(node, zOrder, tag::Modal);
}

MainLayers* MainScene::nextLayer(const std::function<MainLayers*()>& factory) {
    if (!currentLayer) return nullptr;
    // The factory is called only at the end of the history. With two entries and index 0, the kept
    // entry 1 is shown again; with index 1, a new screen becomes entry 2.
    if (historyIndex + 1 >= std::ssize(history)) {
        MainLayers* layer = factory();
        if (!layer) return nullptr;
        layer->scene = this;
        history.push_back(layer);
        addChild(layer, z::Screen, tag::Screen);
    }
    return switchKeeping(history[++historyIndex]);
}

MainLayers* MainScene::backLayer(int steps) {
    // Refuses to step past the first entry: from index 2, one step leads to entry 1, and three
    // steps return null.
    if (!currentLayer || history.empty() || steps < 0 || historyIndex < steps) return nullptr;
    historyIndex -= steps;
    return switchKeeping(history[historyIndex]);
}

void MainScene::abandonLayers(int steps) {
    if (!backLayer(steps)) return;
    currentLayer->keepInHistory = false;
    // `currentLayer` is still the leaving screen here, because the switch ends later; its cleared
    // flag gets it dropped then. Others beyond the new index go now. With four entries, index 3
    // and two steps, entry 2 goes at once and entry 3 after its exit. The loop runs over a copy
    // because dropping changes `history`.
    for (MainLayers* layer : RefVector<MainLayers>(history.begin() + historyIndex + 1, history.end())) {
        if (layer != currentLayer) dropFromHistory(layer);
    }
}

MainLayers* MainScene::refreshLayer() {
    // Switching a screen to itself plays its exit, empties it and enters it again.
    return currentLayer ? switchKeeping(currentLayer) : nullptr;
}

bool MainScene::checkKeepLayer() const {
    return currentLayer &&
           std::ranges::any_of(history, [this](const MainLayers* layer) { return layer != currentLayer; });
}

void MainScene::cleanKeepLayer() {
    // The history is emptied before its screens are removed, and `currentLayer` is cleared if it
    // is among them, so neither still refers to a removed screen.
    for (MainLayers* layer : std::exchange(history, {})) {
        if (layer == currentLayer) currentLayer = nullptr;
        removeChild(layer);
    }
    historyIndex = -1;
}

void MainScene::beginSwitch(MainLayers* layer) {
    busy = true;
    if (currentLayer) currentLayer->busy = true;
    layer->scene = this;
    layer->busy = true;
}

MainLayers* MainScene::switchKeeping(MainLayers* layer) {
    beginSwitch(layer);
    // The continuation lives in an action of the leaving screen, which may be `layer` itself: it must not hold it.
    currentLayer->onExitTrasition([this, layer = Weak(layer)] {
        // The target can be gone by now, for example when the history was emptied during the exit.
        if (!layer) return;
        currentLayer->removeTouchListeners();
        // The second test covers a refresh: the screen is its own successor and must not be
        // dropped, whatever its flag says.
        if (currentLayer->keepInHistory || currentLayer == layer) {
            currentLayer->removeAllChildren();
        } else {
            dropFromHistory(currentLayer);
        }
        currentLayer = layer;
        enterCurrent();
    });
    return layer;
}

void MainScene::dropFromHistory(MainLayers* layer) {
    removeChild(layer);
    const auto place = std::find(history.begin(), history.end(), layer);
    if (place == history.end()) return;
    // Keeps the index on the same screen when an earlier entry goes. Stepping from entry 0 to
    // entry 1 and then dropping entry 0 turns index 1 into 0.
    if (place - history.begin() < historyIndex) --historyIndex;
    history.erase(place);
}

void MainScene::enterCurrent() {
    // Captures the entering screen itself, so the flag is cleared on that one even if
    // `currentLayer` changes before the entry ends.
    currentLayer->onEnterTrasition([this, layer = currentLayer] { busy = layer->busy = false; });
}

void MainScene::goHome() {
    go(routes::Screen::Home);
}
void MainScene::goVarnoth() {
    go(routes::Screen::Creatures);
}
void MainScene::goSkill() {
    go(routes::Screen::Skills);
}
void MainScene::goShop() {
    go(routes::Screen::Shop);
}
void MainScene::goOther() {
    go(routes::Screen::OtherMenu);
}

void MainScene::goGacha() {
    // The gacha lesson has a trial screen of its own.
    go(Zq::getTutorialNo() == TutorialNo::Gacha ? routes::Screen::TrialGacha : routes::Screen::Gacha);
}

void MainScene::go(routes::Screen screen) {
    // Checked before the screen is created, so a tap during a switch builds nothing.
    if (!busy) changeLayer(routes::create(screen));
}

Sprite* MainScene::getBackGround() const {
    return getChildByTag<Sprite>(tag::Background);
}

void MainScene::updateHeader() {
    header_->refresh();
}

void MainScene::StartLoading() {
    LoadingView::start(this);
}

void MainScene::EndLoading() {
    // Ends all overlays at once: after two calls of `StartLoading`, a single call here clears
    // both.
    LoadingView::endAll(this);
}
