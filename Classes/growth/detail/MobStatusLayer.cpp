/*
 * Shows one creature over the whole screen: in detail, as a new gain, or as a friend's. The enter
 * transition reads the layer's fields to choose its plates, so they have to be set before the
 * layer is pushed. Two views, status and skills, take turns over the same figure: their nodes
 * share a tag, and a change clears that tag before it builds the other view. Locking and rejecting
 * go to the server, and the screen changes once a successful reply is in.
 */
#include "Classes/growth/detail/MobStatusLayer.h"

#include <algorithm>

#include "Classes/Routes.h"
#include "Classes/growth/detail/MobPlates.h"
#include "Classes/growth/detail/MobStandObject.h"
#include "Classes/growth/detail/MobStatusObject.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiFriend.h"
#include "Classes/net/ZqApiMob.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/MobIcon.h"
#include "Classes/ui/list/SkillDetailLayer.h"
#include "platform/render/TextureCache.h"

namespace {

constexpr int kFigureTag = 20;
/// Marks the nodes of the view on show: the status or the skills.
constexpr int kDetailViewTag = 92;
constexpr int kSkillDetailZ = z::Detail + 1;
constexpr int kMostSkillSlots = 4;
constexpr const char* kRejectTitle = "フレンド拒否";

void addEmblem(Node* screen, int rarity) {
    // Reached with a rarity above 4, so the last picture serves 7 and up.
    const char* picture = rarity == 5 ? "101.161.png" : rarity == 6 ? "101.162.png" : "101.163.png";
    Sprite* emblem = addSprite(screen, picture, at::top(-185, -150).z(110).tag(kAutoFadeTag));
    emblem->setOpacity(0);
    emblem->setScale(4);
    emblem->runAction(act::spawn(act::easeIn(act::fadeIn(0.3)), act::easeIn(act::scaleTo(0.3, 1.4f))));
    ZqSound::playSE(rarity == 5 ? Se::LevelUp : Se::Success);
}

void addFanfareLetters(Node* screen, float firstX) {
    for (int i = 0; i < 3; ++i) {
        // Pictures 164 to 166, 130 points and 0.2 seconds apart: with firstX at -110 they stand at
        // -110, 20 and 150, and the last starts at 0.7 seconds.
        Sprite* letter = addSprite(screen, fmt::format("101.16{}.png", i + 4),
                                   at::top(firstX + 130 * i, -150).z(100 + i).tag(kAutoFadeTag));
        letter->setOpacity(0);
        letter->setScale(1.4f);
        const Action stretch = act::seq(act::scaleTo(0.1, 1.1f, 1.8f), act::scaleTo(0.1, 1.4f));
        letter->runAction(
            act::seq(act::wait(0.3 + 0.2 * i), act::spawn(act::fadeIn(0.2), act::jumpBy(0.2, {}, 20, 1), stretch)));
    }
}

}  // namespace

MobStatusLayer* MobStatusLayer::create(ZqObjMob* creature) {
    MobStatusLayer* layer = createNode<MobStatusLayer>();
    layer->creature = creature;
    return layer;
}

MobStatusLayer* MobStatusLayer::create(ZqObjFriend* friendRecord) {
    // The cast picks the other overload; without it this function would call itself without end.
    MobStatusLayer* layer = create(static_cast<ZqObjMob*>(friendRecord));
    layer->friendRecord = friendRecord;
    return layer;
}

void MobStatusLayer::showOnHub(ZqObjMob* creature, bool detail) {
    MainScene* hub = ZqData::getInstance()->hubScene;
    if (!hub) return;
    MobStatusLayer* layer = create(creature);
    layer->setDetail(detail);
    hub->pushModalLayer(layer, z::Detail);
}

void MobStatusLayer::onEnter() {
    MainLayers::onEnter();
    const auto close = [this](const Touch&) {
        if (busy) return;
        ZqSound::playSE(Se::Back);
        onExitTrasition();
    };
    // Swallowing keeps the touch from the screens beneath. A tap while busy is dropped, not kept
    // for later.
    addTouchListener({.swallow = true, .ended = close});
}

void MobStatusLayer::onEnterTrasitionModal(float /*delay*/) {
    Sprite* backdrop = addSprite(this, "100/013.png", at::centre().z(1).tag(kAutoFadeTag));
    backdrop->setOpacity(0);
    backdrop->runAction(act::seq(act::fadeIn(0.2), act::tintTo(0.6, {140, 140, 140})));
    // With no creature there is just the backdrop, and the exit allows for the missing figure.
    if (!creature) return MainLayers::onEnterTrasitionModal(0.1f);

    // Clears the mark on the record; the isNew tested below is this layer's own flag.
    if (detail) creature->isNew = false;
    addChild(MobStandObject::create(creature, MobStandObject::kCircleOnly), 20, kFigureTag);
    addSprite(this, "100/020.png", at::bottom(0, -200).z(30).tag(kAutoFadeTag).anchor(0.5f, 0));
    // At most one of the three: a friend's creature gets no lock button even in detail mode, and
    // the fanfare needs a new creature outside that mode.
    if (friendRecord) {
        addFriendPlate();
    } else if (detail) {
        addLockButton();
    } else if (isNew) {
        _makeRareText();
    }
    if (!friendRecord && !ownerName.empty()) addPlayerPlate(ownerName);
    changeViewBase();
    MainLayers::onEnterTrasitionModal(0.25f);
}

void MobStatusLayer::onExitTrasition() {
    if (isClosing()) return;
    if (auto* figure = getChildByTag<MobStandObject>(kFigureTag)) {
        // Full pictures are large, and a player may leaf through hundreds.
        if (const Sprite* picture = figure->getMobImage()) TextureCache::removeTexture(picture->getTexture());
        figure->actionClose();
    }
    _clearView();
    onExitTrasitionModal(0.25f);
}

Node* MobStatusLayer::addPlayerPlate(const std::string& name) {
    Sprite* plate = addSprite(this, "101.122.png", at::top(60, -15, 1).z(88).tag(kAutoFadeTag).anchor(1, 1));
    plate->setCascadeOpacityEnabled(true);
    slideIn(plate, 0.2f, {-60, 0});
    addLabel(plate, name, {.size = 34, .align = Align::Right, .outline = {{20, 20, 20, 255}, 3}},
             at::centre(190, 6).z(90));
    return plate;
}

void MobStatusLayer::addFriendPlate() {
    Node* plate = addPlayerPlate(friendRecord->friendName);
    addLabel(plate, fmt::format("RANK {}", friendRecord->friendRank), {.size = 18, .numerals = true},
             at::centre(120, 60).z(90));
    // The button is for a request that has been received, and needs the hub, because sendRejection
    // uses scene without a test.
    if (friendRecord->status != ZqObjFriend::kRequestReceived || !scene) return;
    SpriteMenu* reject = addButton(plate, "101.124.png", guarded(Se::Select, [this] { rejectFriend(); }),
                                   at::bottom(-12, 9, 1).z(89).anchor(1, 1));
    addLabel(reject, kRejectTitle, {.size = 24, .outline = {{100, 40, 40, 255}, 3}}, at::centre(-16, -10));
}

void MobStatusLayer::addLockButton() {
    lockButton_ = addButton(this, "101.109.png", guarded(Se::Select, [this] { startLock(lockButton_); }),
                            at::top(20, -70, 0).z(80).tag(kAutoFadeTag).anchor(0, 0.5f));
    lockButton_->setOpacity(0);
    lockButton_->runActionSafe(act::fadeTo(0.25, creature->lock != 0 ? 255 : 100));
}

void MobStatusLayer::_makeRareText() {
    const int rarity = creature->master ? creature->master->rarity.getInt() : 0;
    if (rarity < 4) return;
    // Rarity 4 gets the letters alone; from 5 they start 85 points further right, beside the
    // emblem.
    if (rarity > 4) addEmblem(this, rarity);
    addFanfareLetters(this, rarity > 4 ? -25 : -110);
}

void MobStatusLayer::changeViewBase() {
    mobPlates::addNamePlate(this, creature->master, at::bottom(60, 380, 1).z(80).tag(kDetailViewTag));
    MobStatusObject* stats =
        addNode(this, MobStatusObject::create(creature), at::bottom(120, 210, 0).z(40).tag(kDetailViewTag));
    stats->setCascadeOpacityEnabled(true);
    stats->addIcon(MobIcon::makeIcon(creature, MobIconOption::FullSize | MobIconOption::Level));
    moveBy(stats, 0.2f, {20, 0});
    finishView("スキル", 40, &MobStatusLayer::changeViewSkill);
}

void MobStatusLayer::changeViewSkill() {
    addSpecialBox();
    addSkillSlots();
    finishView("ステータス", 33, &MobStatusLayer::changeViewBase);
}

void MobStatusLayer::_clearView() {
    for (Node* node : getChildrenByTag(kDetailViewTag)) {
        // Leaving nodes lose the view's tag at once, so the next clear does not catch them again
        // while they fade.
        node->setTag(tag::Leaving);
        // A press would stop the fade, and leave the button there for good.
        if (auto* button = dynamic_cast<SpriteMenu*>(node)) button->setEnable(false, false);
        fadeOutAndRemove(node);
    }
}

// Finishes either view with the button that leads to the other, passed as a member pointer: the
// status view names changeViewSkill and the skill view names changeViewBase, so the two alternate.
void MobStatusLayer::finishView(const std::string& caption, float captionSize, void (MobStatusLayer::*otherView)()) {
    const auto change = [this, otherView] {
        busy = true;
        // Clearing comes before building: the new nodes carry the same tag and would fade away
        // with the old.
        _clearView();
        (this->*otherView)();
    };
    SpriteMenu* button =
        addButton(this, "101.108.png", caption, {.size = captionSize, .outline = {{80, 40, 120, 255}, 4}},
                  guarded(Se::Select, change), at::bottom(-10, 500, 1).z(40).tag(kDetailViewTag).anchor(1, 0.5f));
    button->setScale(0);
    button->runActionSafe(act::backOut(act::scaleTo(0.2, 1)));
    // Taps count again after 0.3 seconds, unless the screen has begun to close by then; in that
    // case it stays busy.
    runAction(act::seq(act::wait(0.3), [this] { busy = isClosing(); }));
}

void MobStatusLayer::addSpecialBox() {
    const int skillId = creature->master ? creature->master->specialSkillId.getInt() : 0;
    // An id of 0 or less means no skill, and the box gets an empty tap. The tap handler copies the
    // RefPtr, which keeps the record alive for as long as the button can open it.
    const RefPtr<ZqMstSkill> skill = skillId > 0 ? ZqMaster::getInstance()->getSkillWithSID(skillId) : nullptr;
    const auto open = [this, skill] {
        SkillDetailLayer* popUp = SkillDetailLayer::create(skill.get());
        popUp->setSpecial(true);
        showSkillDetail(popUp);
    };
    SpriteMenu* box = addButton(this, "101.114.png", skill ? Tap(guarded(Se::Select, open)) : Tap(),
                                at::bottom(0, 390).z(35).tag(kDetailViewTag));
    mobPlates::fillSpecialBox(box, skill);
    fadeIn(box);
}

void MobStatusLayer::addSkillSlots() {
    // With three slots and two known skills, the buttons stand at (-190, 250), (190, 250) and
    // (-190, 110), the third one blank and without a tap. More than four slots are cut to four.
    const int count = creature->master ? std::min<int>(creature->master->skillSlots, kMostSkillSlots) : 0;
    for (int i = 0; i < count; ++i) {
        const RefPtr<ZqObjMobSkill> slot = i < std::ssize(creature->skills) ? creature->skills[i] : nullptr;
        const auto open = [this, slot] { showSkillDetail(SkillDetailLayer::create(slot.get())); };
        SpriteMenu* button =
            addButton(this, "101.110.png", slot ? Tap(guarded(Se::Select, open)) : Tap(),
                      at::bottom(i % 2 == 0 ? -190 : 190, i < 2 ? 250 : 110).z(35).tag(kDetailViewTag));
        if (slot) mobPlates::fillSkillSlot(button, slot, 23);
        fadeIn(button);
    }
}

void MobStatusLayer::showSkillDetail(SkillDetailLayer* popUp) {
    // With a hub the pop-up joins its modal layers; otherwise it is shown on this layer itself.
    if (scene) return scene->pushModalLayer(popUp, kSkillDetailZ);
    popUp->showModalOn(this, kSkillDetailZ);
}

void MobStatusLayer::startLock(SpriteMenu* button) {
    const auto onReply = [this, button](ApiStatus status, const ZqObjMob* updated) {
        if (!status.ok()) return;
        // The new state is read from the record in the reply, and a failed call leaves the button
        // as it was.
        button->setOpacity(updated->lock != 0 ? 255 : 128);
        if (updated->lock == 0) tell("ヴァルノト保護", "ロックを解除しました。");
        if (scene && scene->currentLayer) scene->refreshLayer();
    };
    ZqApiMob::setLock(creature, creature->lock == 0 ? 1 : 0, underLoading(onReply));
}

void MobStatusLayer::rejectFriend() {
    ask(kRejectTitle, fmt::format("「{}」\n\nさんのフレンド申請を\n拒否しますか？", friendRecord->friendName), [this] {
        // Tested on confirming, since the screen may have become busy while the question stood.
        if (!busy) sendRejection();
    });
}

void MobStatusLayer::sendRejection() {
    const auto onReply = [this](ApiStatus status) {
        if (!status.ok()) return;
        // The request list is put in place first, beneath this modal screen, which closes through
        // the message's callback.
        scene->changeLayer(routes::create(routes::Screen::FriendRequests));
        tell(kRejectTitle, "フレンド申請を\n拒否しました。", [this] { onExitTrasition(); });
    };
    ZqApiFriend::fdelete(friendRecord->friendUniqId, underLoading(onReply));
}
