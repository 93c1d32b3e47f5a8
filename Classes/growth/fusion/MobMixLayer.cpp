/*
 * Prepares a fusion and sends it off. Each time the screen comes in, it works out the gain and the
 * cost from the base and the material list and builds its widgets from them; setBaseMob has to
 * come first. The slots open the selection screen, which edits the same list. The start button
 * checks the level cap and the money, sends the request, and on success moves the materials into
 * the cut-scene.
 */
#include "Classes/growth/fusion/MobMixLayer.h"

#include "Classes/growth/detail/MobStatusObject.h"
#include "Classes/growth/fusion/ActionMixLayer.h"
#include "Classes/growth/fusion/ExpGauge.h"
#include "Classes/growth/fusion/MixSelectLayer.h"
#include "Classes/growth/shared/GrowthWidgets.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiAction.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/MobIcon.h"
#include "common/Growth.h"
#include "common/Prices.h"

namespace {

constexpr const char* kTitle = "ヴァルノト強化";
constexpr Outline kDarkOutline{{20, 20, 20, 255}, 3};
constexpr int kSlotsPerRow = 5;

}  // namespace

void MobMixLayer::onEnter() {
    MainLayers::onEnter();
    if (Zq::getTutorialNo() == TutorialNo::Fusion) {
        scene->addChild(TutorialLayer::create(TutorialLayer::MobMix3), z::Tutorial);
    }
}

void MobMixLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    addBackButton([this] { goBack(); });
    // Everything below reads base_, which goBack empties, so without a base the screen has only
    // its title and back button.
    if (!base_) return MainLayers::onEnterTrasition(std::move(done));

    const int gain = gainedExp();
    addLowerPanel(80);
    addBase();
    addSlots();
    addLevelPreview(base_->getNextLevel(gain));
    addExpGauge(this, *base_, gain);
    addStartButton(gain);
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

int MobMixLayer::cost() const {
    return common::fusionCost(base_->level, static_cast<int>(materials_.size()));
}

int MobMixLayer::gainedExp() const {
    std::vector<common::FusionMaterial> shares;
    for (const ZqObjMob* material : materials_) {
        // A creature without a master entry never counts as having the same element. The shares
        // keep the order of materials_, so they must not be sorted or regrouped here.
        const bool sameElement =
            base_->master && material->master && base_->master->element == material->master->element;
        shares.push_back({material->getSavingExp(), sameElement});
    }
    return common::fusionGain(shares);
}

void MobMixLayer::addBase() {
    Node* icon = makeDialIcon(base_, detailOpener(base_, true));
    growth::addDial(this, MobStatusObject::create(base_), icon, 0.9f, at::centre(120, 145, 0).z(20));
}

void MobMixLayer::addSlots() {
    const Tap tap = guarded(Se::Select, [this] { selectMaterials(); });
    for (int i = 0; i < common::kMaxFusionMaterials; ++i) {
        Node* slot = i < std::ssize(materials_)
                         ? MobIcon::makeIcon(materials_[i], tap, MobIconOption::Level | MobIconOption::ViewOnly)
                         : MobIcon::makeNullIcon(tap, MobIconOption::Plain);
        // Slot 7 falls in row 1, column 2, which puts its left edge at x = 15 + 290 = 305 and its
        // middle at y = -70 - 140 = -210.
        const int row = i / kSlotsPerRow;
        const Place place = at::centre(15 + 145 * (i % kSlotsPerRow), -70 - 140 * row, 0);
        addNode(this, slot, place.z(60 + i).anchor(0, 0.5f))->setScale(0.7f);
    }
}

void MobMixLayer::addLevelPreview(int nextLevel) {
    const TextStyle style{.size = 26, .outline = kDarkOutline, .numerals = true};
    Label* arrow = addLabel(this, ">>", style, at::centre(170, 350).z(50));
    const auto addLevel = [&](int level, Align align, Color color, float markScale) {
        const bool onLeft = align == Align::Right;
        const float x = onLeft ? -30 : 30;
        // Compares with the overall cap, not with the creature's own getMaxLevel: at
        // common::kMaxLevel a picture replaces the number.
        if (level >= common::kMaxLevel) {
            addSprite(arrow, "003.100.png", at::centre(x, 2).z(50).anchor(onLeft ? 1 : 0, 0.5f))->setScale(markScale);
        } else {
            addLabel(arrow, fmt::format("Lv{}", level), {style.size, align, color, style.outline, style.numerals},
                     at::centre(x, 0).z(50));
        }
    };
    addLevel(base_->level, Align::Right, kWhite, 1.2f);
    if (nextLevel > base_->level) addLevel(nextLevel, Align::Left, {255, 200, 200}, 1.3f);
}

void MobMixLayer::addStartButton(int gain) {
    Node* button = addButton(this, "100.034.png", guarded([this] { startFusion(); }), at::centre(0, -380).z(60));
    const TextStyle amount{.size = 20, .align = Align::Left, .numerals = true};
    addLabel(button, "スタート", {.size = 50, .outline = growth::kStartOutline}, at::centre(190, 0));
    addLabel(button, "必要ゴールド", {.size = 25, .align = Align::Left, .outline = kDarkOutline}, at::centre(15, 0, 0));
    addLabel(button, Zq::toMoney(cost()), amount, at::centre(20, -44, 0).z(50));
    addLabel(button, "取得経験値", {.size = 27, .outline = kDarkOutline}, at::centre(-69, 53));
    addLabel(button, std::to_string(gain), amount, at::centre(-140, 10).z(50));
}

void MobMixLayer::goBack() {
    // This layer is kept in the history, so the base and its materials are let go here rather than
    // carried into a later visit.
    base_.reset();
    materials_.clear();
    scene->backLayer(1);
}

void MobMixLayer::selectMaterials() {
    MixSelectLayer* selection = scene->nextLayer<MixSelectLayer>();
    selection->setBaseMob(base_);
    // Hands over the address, not a copy, so this layer has to outlive the selection screen.
    selection->setMixMob(&materials_);
}

void MobMixLayer::startFusion() {
    if (!base_ || materials_.empty()) return;
    if (base_->level >= base_->getMaxLevel()) return tell(kTitle, "Lvが上限に達したため\n強化できません。");
    if (ZqData::getInstance()->user->money < cost()) return refuse(kTitle, "ゴールドが不足しています。");

    // The button's tap is guarded without a sound, so that this one is heard only once the checks
    // have passed.
    ZqSound::playSE(Se::Decide);
    ZqDataStore* store = ZqDataStore::getInstance();
    store->raise(ZqDataStore::kMobMixCount);
    store->raise(ZqDataStore::kDailyMobMixCount);
    if (Zq::getTutorialNo() == TutorialNo::Fusion) store->setDataCash(ZqDataStore::kTutorialStep, TutorialNo::Gacha);

    ZqApiAction::startMix(base_, materials_, underLoading([this](ApiStatus status, ZqObjMob* creature) {
                              // A failed request leaves base_ and materials_ as they were, so the
                              // same fusion can be started again.
                              if (!status.ok()) return;
                              scene->updateHeader();
                              // std::exchange empties the slots' list while handing it over, so
                              // that used-up materials cannot be sent a second time.
                              pushModal(ActionMixLayer::create(creature, std::exchange(materials_, {})), z::CutScene);
                          }));
}
