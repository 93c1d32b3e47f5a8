#include "Classes/growth/unlimit/UnlimitMobLayer.h"

#include "Classes/growth/detail/MobStatusObject.h"
#include "Classes/growth/shared/GrowthWidgets.h"
#include "Classes/growth/unlimit/ActionUnlimitLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiAction.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/ItemIcon.h"
#include "common/Growth.h"

namespace {

constexpr int kCapPlateTag = 41;
constexpr int kItemGroupTag = 42;
constexpr int kStartButtonTag = 43;
constexpr int kStatusIconTag = 100;

}  // namespace

Node* UnlimitMobLayer::getStatusIcon() const {
    return dial_ ? dial_->getChildByTag(kStatusIconTag) : nullptr;
}

void UnlimitMobLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    addBackButton([this] {
        base_ = nullptr;
        item_ = nullptr;
        steps_ = 1;
        scene->backLayer(1);
    });
    if (!base_) return MainLayers::onEnterTrasition(std::move(done));

    addLowerPanel(80);
    setupDisplay();
    refreshDisplay();
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void UnlimitMobLayer::finishUnlimit() {
    steps_ = 1;
    setupDisplay();
    refreshDisplay();
}

void UnlimitMobLayer::setupDisplay() {
    if (dial_) dial_->removeFromParent();
    MobStatusObject* dial = addNode(this, MobStatusObject::create(base_), at::centre(140, 145, 0).z(20));
    dial->setScale(0.9f);
    dial->addIcon(makeDialIcon(base_, detailOpener(base_, true)), kStatusIconTag);
    dial_ = dial;
}

void UnlimitMobLayer::refreshDisplay() {
    for (const int part : {kCapPlateTag, kItemGroupTag, kStartButtonTag}) removeChildByTag(part);
    Sprite* plate = addSprite(this, "101.107.png", at::centre(0, 320, 1).z(41).tag(kCapPlateTag).anchor(1, 0.5f));
    plate->setCascadeOpacityEnabled(true);

    item_ = ZqMaster::getInstance()->getItemWithIID(common::limitBreakItem(base_->limitCount));
    if (!item_) return addNotice("このヴァルノトはレベルの上限を\n解放することができません。");
    if (base_->limitCount >= base_->getMaxLimit()) {
        return addNotice(fmt::format("このヴァルノトの最大上限レベルは\nLv.{} です。", base_->getMaxLevel()));
    }
    fillCapPlate(plate);
    addItemGroup();
    growth::addStartButton(this, "スタート", 60, guarded([this] { confirmUnlimit(); }),
                           at::centre(0, -320).z(60).tag(kStartButtonTag));
}

void UnlimitMobLayer::addNotice(const std::string& text) {
    addLabel(this, text, {.size = 30, .color = {255, 220, 220}}, at::centre(0, -150).z(50).tag(kAutoFadeTag));
}

void UnlimitMobLayer::fillCapPlate(Node* plate) const {
    addLabel(plate, "レベル上限", {.size = 26, .color = {250, 240, 200}, .outline = {{100, 90, 10, 255}, 4}},
             at::centre(20, 15).z(5));
    addLabel(plate, ">>", {.size = 23, .outline = {{20, 20, 20, 255}, 3}, .numerals = true}, at::centre(20, -20).z(6));
    addLabel(plate, fmt::format("Lv{}", base_->getMaxLevel()),
             {.size = 21, .color = {255, 235, 235}, .outline = {{120, 40, 40, 255}, 4}, .numerals = true},
             at::centre(-80, -20).z(7));

    const int newCap = ZqObjMob::getMaxLevel(base_->limitCount + steps_);
    const Place place = at::centre(120, -20).z(8);
    if (newCap >= common::kMaxLevel) {
        addSprite(plate, "003.100.png", place)->setScale(1.1f);
    } else {
        addLabel(plate, fmt::format("Lv{}", newCap),
                 {.size = 23, .color = {255, 180, 180}, .outline = {{100, 40, 40, 255}, 4}, .numerals = true}, place);
    }
}

void UnlimitMobLayer::addItemGroup() {
    const int owned = ownedItems();
    const int left = owned > 0 ? owned - steps_ : 0;
    Node* group = addNode(this, Node::create(), at::centre(0, -100).z(42).tag(kItemGroupTag));
    group->setCascadeOpacityEnabled(true);
    // A little smaller than usual, to stay clear of the name.
    addNode(group, ItemIcon::makeIconWithID(item_->id), at::centre().z(1))->setScale(0.66f);
    addLabel(group, item_->name, {.size = 30}, at::centre(0, 75).z(10));
    addLabel(group, fmt::format("所持数 {} >> {}", owned, left), {.size = 32}, at::centre(0, -95).z(9));
    addStepButton(group, "-", -1, steps_ > 1);
    addStepButton(group, "+", 1, left > 0 && base_->limitCount + steps_ < base_->getNextLimit());
}

void UnlimitMobLayer::addStepButton(Node* group, const std::string& sign, int change, bool enabled) {
    const auto step = [this, change] {
        steps_ += change;
        refreshDisplay();
    };
    SpriteMenu* button = addButton(group, "100.037.png", sign, {.size = 45, .numerals = true},
                                   guarded(Se::Select, step), at::centre(170 * change, 0).z(20));
    button->setScale(0.7f);
    if (!enabled) button->setEnable(false);
}

void UnlimitMobLayer::confirmUnlimit() {
    const int owned = ownedItems();
    if (owned < steps_) return refuse(kTitle, "上限解放に必要なアイテムが\n不足しています。");

    ZqSound::playSE(Se::Decide);
    const std::string gain =
        fmt::format("- 対象ヴァルノト -\n{}上限レベル\nLv.{} >> Lv.{}\n\n", growth::nameLine(*base_),
                    base_->getMaxLevel(), ZqObjMob::getMaxLevel(base_->limitCount + steps_));
    const std::string price = fmt::format("- 消費アイテム -\n「{} {} 個」\n所持数　{}個 >> {}個\n\n", item_->name,
                                          steps_, owned, owned - steps_);
    ask(kTitle, gain + price + "レベル上限解放を行います。\n本当によろしいですか？", [this] { sendUnlimit(); });
}

void UnlimitMobLayer::sendUnlimit() {
    if (busy) return;
    ZqDataStore::getInstance()->raise(ZqDataStore::kMobUnlimitCount);
    ZqDataStore::getInstance()->raise(ZqDataStore::kDailyMobUnlimitCount);
    ZqApiAction::startUnlimit(base_, steps_, underLoading([this](ApiStatus status, ZqObjMob* creature) {
                                  if (!status.ok()) return;
                                  pushModal(ActionUnlimitLayer::create(this, item_), z::CutScene);
                                  ZqNativeClass::setLogEventValue("varnoth_unlimit", creature->masterId);
                              }));
}

int UnlimitMobLayer::ownedItems() const {
    const ZqObjItem* stack = ZqData::getInstance()->getItemWithID(item_->id);
    return stack ? stack->count.getInt() : 0;
}
