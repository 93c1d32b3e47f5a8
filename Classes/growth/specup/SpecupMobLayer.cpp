#include "Classes/growth/specup/SpecupMobLayer.h"

#include <algorithm>

#include "Classes/growth/MobMenuLayer.h"
#include "Classes/growth/detail/MobStatusObject.h"
#include "Classes/growth/shared/GrowthWidgets.h"
#include "Classes/growth/specup/ActionSpecupLayer.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiAction.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/MobIcon.h"
#include "common/Growth.h"

void SpecupMobLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    addHistoryBackButton();
    if (!base_ || !material_) return MainLayers::onEnterTrasition(std::move(done));

    addLowerPanel(30)->setTag(kAutoFadeTag);
    addComparison();
    addSpeciesPlate();
    addMaterial();
    growth::addStartButton(this, "スタート", 50, guarded([this] { startSpecUp(); }), at::centre(0, -325).z(60));
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void SpecupMobLayer::addComparison() {
    const RefPtr<ZqObjMob> improved = ZqObjMob::createShadow(base_->masterId, base_->level);
    improved->specUpCount = std::min(base_->specUpCount + 1, common::kMaxOverClocks);
    improved->setMaster();

    MobStatusObject* dial = MobStatusObject::create(base_);
    dial->setShadow(improved);
    SpriteMenu* icon = makeDialIcon(improved, detailOpener(base_, false));
    growth::addDial(this, dial, icon, 0.9f, at::centre(120, 115, 0).z(20));
    pulse(addLabel(icon, "性能アップ！", {.size = 36, .outline = {{255, 50, 50, 255}, 4}}, at::centre(0, 100).z(100)),
          100, 1.5f, 1);
}

void SpecupMobLayer::addSpeciesPlate() {
    addLabel(growth::addInfoPlate(this, base_->master), base_->master->skillSlots.asString(),
             {.size = 22, .outline = growth::kSlotCountOutline, .numerals = true}, at::centre(95, 14));
}

void SpecupMobLayer::addMaterial() {
    addLabel(this, ">> 素材ヴァルノト <<", {.size = 28}, at::centre(0, -70).z(50).tag(kAutoFadeTag));
    addNode(
        this,
        MobIcon::makeIcon(material_, detailOpener(material_, false), MobIconOption::NoLongTap | MobIconOption::Level),
        at::centre(0, -160).z(51).tag(kAutoFadeTag));
}

void SpecupMobLayer::startSpecUp() {
    const int count = base_->specUpCount;
    if (count >= common::kMaxOverClocks) return refuse(kTitle, "これ以上オーバークロックを\nすることができません。");

    ZqSound::playSE(Se::Decide);
    ask(kTitle,
        fmt::format("- 対象ヴァルノト -\n{}オーバークロック\n{} >> {}\n\n- 消費ヴァルノト -\n{}\n"
                    "オーバークロックを行います。\n本当によろしいですか？",
                    growth::nameLine(*base_), count, count + 1, growth::nameLine(*material_)),
        [this] { sendSpecUp(); });
}

void SpecupMobLayer::sendSpecUp() {
    if (busy) return;
    ZqDataStore::getInstance()->raise(ZqDataStore::kMobOverClockCount);
    ZqApiAction::startSpecUp(base_, material_, underLoading([this](ApiStatus status, ZqObjMob*) {
                                 if (status.ok()) pushModal(ActionSpecupLayer::create(this), z::CutScene);
                             }));
}

void SpecupMobLayer::finishSpecUp() {
    material_ = nullptr;
    scene->updateHeader();
    scene->changeLayer(MobMenuLayer::create());
}
