/*
 * Lists the evolution routes of the base creature and leads to the confirmation screen for the one
 * tapped. The base must be set before the screen enters, since its masterId is read at once to
 * find the routes. Rows show which materials are owned but stay tappable either way; selectTarget
 * checks level and materials and refuses with a message.
 */
#include "Classes/growth/evolution/EvoListLayer.h"

#include <algorithm>

#include "Classes/growth/detail/MobPlates.h"
#include "Classes/growth/detail/MobStatusObject.h"
#include "Classes/growth/evolution/EvoMobLayer.h"
#include "Classes/growth/shared/GrowthWidgets.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/MobIcon.h"

namespace {

constexpr const char* kTitle = "進化先選択";

/// The highest cap that its rarity allows. Experience creatures evolve at any level.
int requiredLevel(const ZqObjMob& creature) {
    if (creature.master && creature.master->kind == MobKind::Experience) return 0;
    return ZqObjMob::getMaxLevel(creature.getMaxLimit());
}

}  // namespace

void EvoListLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    addHistoryBackButton();
    const ZqMaster* master = ZqMaster::getInstance();
    const RecordList<ZqMstMobEvo> routes = master->getMobEvoWithMID(base_->masterId);
    // This early return keeps the code below, which dereferences routes, from running without one.
    if (orEmpty(routes).empty()) return MainLayers::onEnterTrasition(std::move(done));

    addBaseHeader();
    addScrollView();
    resetRows(static_cast<int>(routes->size()), {.pitch = 340, .lowerBy = 240, .margin = 743, .firstTag = 20});
    for (int index = 0; ZqMstMobEvo * route : *routes) {
        // The index moves on only for a route whose target is known, so a skipped route leaves no
        // gap between rows.
        if (const ZqMstMob* target = master->getMobWithMID(route->toId)) addTargetRow(route, *target, index++);
    }
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void EvoListLayer::addBaseHeader() {
    mobPlates::addNamePlate(this, base_->master, at::top(60, -95, 1).z(20).tag(kAutoFadeTag))->setScale(0.75f);
    // A button, for the sake of its long tap.
    Node* icon = MobIcon::makeIcon(
        base_, [] {}, MobIconOption::FullSize | MobIconOption::Level);
    growth::addDial(this, MobStatusObject::create(base_), icon, 0.75f, at::top(120, -215, 0).z(21).tag(kAutoFadeTag));
}

void EvoListLayer::addTargetRow(ZqMstMobEvo* route, const ZqMstMob& target, int index) {
    // The RefPtr keeps the route alive for as long as the button may call back.
    Node* row = addRowButton("101.120.png", index, guarded([this, route = RefPtr(route)] { selectTarget(route); }));
    addNode(row, MobIcon::makeIconWithID(target.id), at::top(120, -105, 0).z(10).tag(10))->setColor({130, 130, 130});
    addLabel(row, target.name, {.size = 29}, at::top(105, -40).z(11).tag(11));
    addLabel(row, target.getClassName(), {.size = 23, .color = {240, 225, 225}, .outline = {{70, 55, 55, 255}, 3}},
             at::top(105, -70).z(12).tag(12));
    addLabel(row, "進化に必要なヴァルノト", {.size = 25, .align = Align::Left, .outline = {{90, 80, 10, 255}, 3}},
             at::centre(245, 35, 0).z(11).tag(11));
    addMaterialIcons(row, *route);
}

void EvoListLayer::addMaterialIcons(Node* row, const ZqMstMobEvo& route) const {
    RefVector<ZqObjMob> usable = ZqData::getInstance()->getMobEvo(base_, route.materialIds);
    for (int column = 0; const ZqInt& species : route.materialIds) {
        Node* icon =
            addNode(row, MobIcon::makeIconWithID(species), at::bottom(260 + 100 * column++, 130, 0).z(12).tag(12));
        icon->setScale(0.55f);
        const auto owned = std::ranges::find_if(usable, [&](const ZqObjMob* mob) { return mob->masterId == species; });
        if (owned == usable.end()) {
            icon->setColor({100, 100, 100});
        } else {
            // Each owned creature lights one icon only. If a route needs species 7, 7 and 9 and
            // usable holds one 7 and one 9, the first 7 takes its creature out of the list, the
            // second 7 stays dark and the 9 is lit.
            usable.erase(owned);
        }
    }
}

void EvoListLayer::selectTarget(ZqMstMobEvo* route) {
    // The level is tested first, so a player short of both level and materials is told only of the
    // level. If 70 is required, 69 is refused and 70 goes on.
    if (const int level = requiredLevel(*base_); base_->level < level) {
        return refuse(
            kTitle,
            fmt::format("進化に必要なレベルが\n不足しています。\n\n進化をするには Lv.{} にする\n必要があります。",
                        level));
    }
    const std::vector<ZqInt>& required = route->materialIds;
    // A route without materials is refused too. Otherwise as many creatures must be found as are
    // listed: two found for three required is refused.
    if (required.empty() || ZqData::getInstance()->getMobEvo(base_, required).size() < required.size()) {
        return refuse(kTitle, "進化に必要なヴァルノトが\n不足しています。");
    }
    ZqSound::playSE(Se::Decide);
    EvoMobLayer* confirmation = scene->nextLayer<EvoMobLayer>();
    // EvoMobLayer reads both values as it enters and stays bare if either is missing, so they must
    // be set right after it is made.
    confirmation->setBaseMob(base_);
    confirmation->setToEvo(route);
}
