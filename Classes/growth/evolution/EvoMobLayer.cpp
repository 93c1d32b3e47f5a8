/*
 * Shows the result and the materials of one evolution, then carries it out. addPreview and
 * addSlots draw from base_, route_ and materials_; a tap on a filled slot opens the swap screen,
 * which edits materials_ through getEvoMobs. The start button leads through confirmEvolution,
 * confirmOverclockReset and _startEvo in turn, and onEvolved plays the cut-scene once the request
 * has succeeded.
 */
#include "Classes/growth/evolution/EvoMobLayer.h"

#include "Classes/growth/detail/MobStatusObject.h"
#include "Classes/growth/evolution/ActionEvoLayer.h"
#include "Classes/growth/evolution/EvoChangeLayer.h"
#include "Classes/growth/shared/GrowthWidgets.h"
#include "Classes/model/Sounds.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/net/ZqApiAction.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/MobIcon.h"

namespace {

constexpr const char* kQuestionTitle = "ヴァルノト進化";
// This many slots are drawn whatever the route needs. With three materials, slots 3 and 4 get the
// null icon, which is given no tap.
constexpr int kSlotCount = 5;
constexpr int kEvolvedExperienceCreatureLevel = 30;

int skillSlotsOf(const ZqObjMob& creature) {
    return creature.master ? creature.master->skillSlots.getInt() : 0;
}

}  // namespace

void EvoMobLayer::onEnterTrasition(Callback done) {
    addTitle("進化確認");
    addBackButton([this] { goBack(); });
    if (!base_ || !route_) return MainLayers::onEnterTrasition(std::move(done));

    // Materials that are there already hold the player's swaps.
    if (materials_.empty()) materials_ = ZqData::getInstance()->getMobEvo(base_, route_->materialIds);
    addLowerPanel(30);
    addPreview();
    addSlots();
    growth::addStartButton(this, "スタート", 50, guarded(Se::Decide, [this] { confirmEvolution(); }),
                           at::centre(0, -330).z(60));
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

// The preview and the question both take the level from here, so they cannot disagree.
int EvoMobLayer::resultLevel() const {
    return base_->master && base_->master->kind == MobKind::Experience ? kEvolvedExperienceCreatureLevel : 1;
}

void EvoMobLayer::addPreview() {
    // The preview is built from just the target's id and a level, so the dial can show the result
    // before anything is used up.
    const RefPtr<ZqObjMob> preview = ZqObjMob::createShadow(route_->toId, resultLevel());
    growth::addDial(this, MobStatusObject::create(preview),
                    MobIcon::makeIcon(preview, MobIconOption::FullSize | MobIconOption::Level), 0.9f,
                    at::centre(120, 115, 0).z(20));

    Node* plate = growth::addInfoPlate(this, preview->master);
    addLabel(plate, fmt::format("{} >>", skillSlotsOf(*base_)),
             {.size = 22, .align = Align::Right, .outline = growth::kSlotCountOutline, .numerals = true},
             at::centre(110, 14));
    addLabel(plate, std::to_string(skillSlotsOf(*preview)),
             {.size = 23,
              .align = Align::Left,
              .color = {255, 180, 180},
              .outline = growth::kSlotCountOutline,
              .numerals = true},
             at::centre(120, 14));
}

void EvoMobLayer::addSlots() {
    addLabel(this, "進化に必要なヴァルノト", {.size = 26, .align = Align::Left, .outline = {{90, 80, 10, 255}, 3}},
             at::centre(60, -70, 0).z(70));
    for (int i = 0; i < kSlotCount; ++i) {
        // std::ssize is signed like i, so the comparison holds for an empty list too and gives
        // null for each slot.
        const RefPtr<ZqObjMob> material = i < std::ssize(materials_) ? materials_[i] : nullptr;
        const Tap tap = guarded(Se::Select, [this, material] { changeMaterial(material); });
        Sprite* slot = material ? MobIcon::makeIcon(material, tap, MobIconOption::Level | MobIconOption::ViewOnly)
                                : MobIcon::makeNullIcon();
        addNode(this, slot, at::centre(15 + 145 * i, -160, 0).z(60 + i).anchor(0, 0.5f));
    }
}

void EvoMobLayer::goBack() {
    // Clearing materials_ matters if this object is entered again: onEnterTrasition looks
    // materials up only when the list is empty, and would otherwise keep those of the last
    // evolution.
    base_.reset();
    route_.reset();
    materials_.clear();
    scene->backLayer(1);
}

void EvoMobLayer::changeMaterial(ZqObjMob* material) {
    EvoChangeLayer* swap = scene->nextLayer<EvoChangeLayer>();
    swap->setBaseMob(base_);
    swap->setMob(material);
    // The swap screen gets its own copy, which it uses only to leave out creatures already chosen;
    // the change itself comes back through getEvoMobs.
    swap->setEvoMobs(materials_);
}

void EvoMobLayer::confirmEvolution() {
    if (!base_ || materials_.empty()) return;
    const ZqMstMob* target = ZqMaster::getInstance()->getMobWithMID(route_->toId);
    if (!target) return;

    std::string question = "- 進化ヴァルノト -\n" + growth::nameLine(resultLevel(), target) + "\n- 消費ヴァルノト -\n";
    for (const ZqObjMob* material : materials_) question += growth::nameLine(*material);
    question += fmt::format("\n進化後はLv.{}になります。\n本当によろしいですか？", resultLevel());
    ask(kQuestionTitle, question, [this] { confirmOverclockReset(); });
}

void EvoMobLayer::confirmOverclockReset() {
    // With a count of 0 there is no overclock to reset, so the second question is skipped.
    if (base_->specUpCount <= 0) return _startEvo();
    ask(kQuestionTitle, "進化後はオーバークロックが\n初期化されます。\n本当によろしいですか？",
        [this] { _startEvo(); });
}

void EvoMobLayer::_startEvo() {
    // While the screen is busy, another confirmation must not send the evolution again.
    if (busy) return;
    ZqDataStore::getInstance()->raise(ZqDataStore::kMobEvoCount);
    ZqApiAction::startEvo(base_, route_, materials_, underLoading(std::bind_front(&EvoMobLayer::onEvolved, this)));
}

void EvoMobLayer::onEvolved(ApiStatus status, ZqObjMob* before, ZqObjMob* after) {
    // After a failure materials_ stays filled, so the player can start again with the same choice.
    // Success clears it, since those creatures have been used up.
    if (!status.ok()) return;
    materials_.clear();
    pushModal(ActionEvoLayer::create(before, after), z::CutScene);
    ZqNativeClass::setLogEventValue("varnoth_evo", after->masterId);
}
