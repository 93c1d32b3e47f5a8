/*
 * Builds the home screen as it enters and takes it down as it leaves. onEnterTrasition reads the
 * tutorial step once, and that number decides which buttons work, whether the banners appear and
 * which talk starts. The figure and the banners have tags of their own, by which onExitTrasition
 * finds them again; the other pieces share kAutoFadeTag. The last talk ends in finishTutorial,
 * which stores the final step.
 */
#include "Classes/launch/home/HomeLayer.h"

#include "Classes/battle/quest/QuestModeLayer.h"
#include "Classes/growth/detail/MobStandObject.h"
#include "Classes/growth/detail/MobStatusObject.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/launch/home/EventLayer.h"
#include "Classes/launch/home/InfoLayer.h"
#include "Classes/launch/home/MissionLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/shop/market/MarketMenuLayer.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/BadgeIcon.h"
#include "common/Settings.h"

namespace {

constexpr int kFigureTag = 10;
constexpr int kBannerTag = 49;

}  // namespace

bool HomeLayer::init() {
    screenId = ScreenId::Home;
    return MainLayers::init();
}

void HomeLayer::onEnterTrasition(Callback done) {
    const int tutorialNo = Zq::getTutorialNo();
    const bool pastLessons = tutorialNo > TutorialNo::Gacha;
    addLeader(ZqData::getInstance()->getSelectedUnitMob());
    // Shut during the fusion and gacha steps, whose talks send the player elsewhere. At the quest
    // step it is open while the event and side buttons are still disabled.
    addQuestButton(tutorialNo != TutorialNo::Fusion && tutorialNo != TutorialNo::Gacha);
    addEventButton(pastLessons);
    if (pastLessons) addEventBanners();
    addSideButtons(pastLessons);
    startTalk(tutorialNo);
    MainLayers::onEnterTrasition(std::move(done), 0.3f);
}

void HomeLayer::onExitTrasition(Callback done) {
    if (Sprite* background = scene->getBackGround()) background->runAction(act::tintTo(0.1, kWhite));
    if (auto* figure = getChildByTag<MobStandObject>(kFigureTag)) figure->actionClose();
    // The banners fade in and out for ever, so they are removed outright rather than faded.
    removeChildByTagAll(kBannerTag);
    MainLayers::onExitTrasition(std::move(done), 0.2f);
}

void HomeLayer::addLeader(ZqObjMob* leader) {
    addChild(MobStandObject::create(leader, MobStandObject::kOnPedestal), 10, kFigureTag);

    Node* stats = addNode(this, MobStatusObject::create(leader), at::bottom(-20, 260, 0).z(20).tag(kAutoFadeTag));
    stats->setScale(0.75f);
    stats->setCascadeOpacityEnabled(true);
    moveBy(stats, 0.3f, {20, 0});
    fadeIn(stats);

    // Without a leader, or without its master record, the figure and the stats are still made, but
    // there is no name or rarity to put on a plate.
    if (leader && leader->master) addNamePlate(*leader->master);
}

void HomeLayer::addNamePlate(const ZqMstMob& species) {
    Sprite* plate = addSprite(this, "101.004.png", at::top(-20, -5, 0).z(80).tag(kAutoFadeTag).anchor(0, 0.5f));
    plate->setCascadeOpacityEnabled(true);
    slideIn(plate, 0.2f, {20, 0});
    addLabel(plate, species.name, {.size = 23, .align = Align::Right, .outline = {{70, 60, 20, 255}, 2}},
             at::centre(-45, 0, 1).z(10));
    addLabel(plate, species.getClassName(),
             {.size = 19, .align = Align::Left, .color = {250, 240, 200}, .outline = {{100, 90, 10, 255}, 2}},
             at::top(10, -2, 0).z(11));
    // One star for each point of rarity, lit from left to right: for rarity 3 they stand at x 20,
    // 45 and 70 and start to fade in after 0.1, 0.15 and 0.2 seconds.
    for (int i = 0; i < species.rarity; ++i) {
        Sprite* star = addSprite(plate, "101.060.png", at::bottom(20 + 25 * i, 6, 0).z(12).anchor(0, 0.5f));
        star->setScale(0.7f);
        star->setOpacity(0);
        star->runAction(act::seq(act::wait(0.1 + 0.05 * i), act::fadeIn(0.3)));
    }
}

void HomeLayer::addQuestButton(bool enabled) {
    const Tap open = guarded(Se::Decide, [this] { pushModal(QuestModeLayer::create(), z::Modal); });
    SpriteMenu* button =
        addButton(this, "101.001.png", open, at::bottom(100, 130, 1).z(50).tag(kAutoFadeTag).anchor(1, 0));
    button->setEnable(enabled);
    fadeIn(button, 0.15f);
    // The button is placed short of its goal: from the offset (100, 130) it slides to (20, 100),
    // so a new position means changing the start or this move.
    button->runAction(act::backOut(act::moveBy(0.3, {-80, -30})));
}

void HomeLayer::addEventButton(bool enabled) {
    const Tap open = guarded(Se::Select, [this] { pushModal(EventLayer::create(), z::WebDialog); });
    SpriteMenu* button =
        addButton(this, "101.002.png", open, at::bottom(0, 25).z(48).tag(kAutoFadeTag).anchor(0.5f, 0));
    button->setEnable(enabled, false);
    fadeIn(button, 0.3f);
}

void HomeLayer::addEventBanners() {
    const std::vector<std::string>& names = ZqMaster::getInstance()->eventBanners;
    // The pause that makes room for the other banners. With three names it is 5 seconds, and each
    // banner comes round every 0.5 + 2 + 0.5 + 5 = 8. An empty list gives a negative value, but
    // the loop then makes no banner to use it.
    const double rest = 2.5 * (static_cast<double>(names.size()) - 1);
    const Action cycle = act::forever(act::seq(act::fadeIn(0.5), act::wait(2), act::fadeOut(0.5), act::wait(rest)));
    for (int shown = 0; const std::string& name : names) {
        Sprite* banner = addNode(this, Sprite::tryCreate(ZqMaster::getEventBannerPath(name)),
                                 at::bottom(-85, 33).z(49).tag(kBannerTag).anchor(0.5f, 0));
        if (!banner) continue;
        banner->setOpacity(0);
        // The banners start at 0.5, 2.5, 4.5 seconds and so on. `shown` goes up only for a banner
        // that was made, so a picture that can't be loaded leaves no gap in these starts.
        banner->runAction(act::seq(act::wait(2 * shown++ + 0.5), cycle));
    }
}

void HomeLayer::addSideButtons(bool enabled) {
    const auto add = [this, enabled](const char* picture, float y, int waiting, Callback open) {
        SpriteMenu* button =
            addButton(this, picture, guarded(Se::Select, std::move(open)), at::top(-65, y, 1).z(47).tag(kAutoFadeTag));
        button->setEnable(enabled);
        button->setScale(0);
        button->runAction(act::backOut(act::scaleTo(0.25, 1)));
        // The button is complete by now; only the badge is left out when nothing is waiting, as
        // with the market button, which passes 0.
        if (waiting <= 0) return;
        button->setCascadeOpacityEnabled(true);
        addNode(button, BadgeIcon::makeIcon(waiting), at::top(-20, 0, 1))->setCascadeOpacityEnabled(true);
    };
    ZqData& data = *ZqData::getInstance();
    // Called before clearedMissionCount is read below, so the badge shows the count as it stands
    // after this call.
    data.resetMissionCleared();
    add("101.011.png", -100, data.unreadInfoCount, [this] { scene->nextLayer<InfoLayer>(); });
    add("101.012.png", -220, data.clearedMissionCount, [this] { scene->nextLayer<MissionLayer>(); });
    add("101.013.png", -340, 0, [this] { scene->changeLayer(MarketMenuLayer::create()); });
}

void HomeLayer::startTalk(int tutorialNo) {
    const auto start = [this](TutorialLayer::kTalk talk, Callback then = {}) {
        // Added to the scene and not to this layer, so z::Tutorial orders the talk among the
        // scene's own children.
        scene->addChild(TutorialLayer::create(talk, std::move(then)), z::Tutorial);
    };
    // Any other step matches no case and starts no talk.
    switch (tutorialNo) {
        case TutorialNo::Quest: return start(TutorialLayer::Quest);
        case TutorialNo::Fusion: return start(TutorialLayer::MobMix1);
        case TutorialNo::Gacha: return start(TutorialLayer::Gacha1);
        case TutorialNo::Farewell: return start(TutorialLayer::BadEnd1, finishTutorial);
    }
}

// Runs after the last line of the farewell. It needs nothing from the layer, which is why
// startTalk can pass it as a plain function. Once Done is stored, a later visit to the home screen
// no longer starts the farewell or reports the tutorial's completion again.
void HomeLayer::finishTutorial() {
    Zq::setTutorialNo(TutorialNo::Done);
    ZqNativeClass::setLogEventValue("tutorial_complete", 0);
    Zq::adjustEventTrack(common::Settings::current().attributionEvents.tutorialComplete, 0);
}
