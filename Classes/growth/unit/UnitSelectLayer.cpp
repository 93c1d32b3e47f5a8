#include "Classes/growth/unit/UnitSelectLayer.h"

#include "Classes/model/ZqData.h"
#include "Classes/net/ZqApiMob.h"
#include "Classes/ui/MainScene.h"
#include "common/Growth.h"

void UnitSelectLayer::setUnitNo(Cell cell) {
    unitNo = cell;
    listSetting->highlightUnit = cell.unit;
}

void UnitSelectLayer::onEnterTrasition(Callback done) {
    addTitle("ユニット編成");
    addHistoryBackButton();
    // The grid dims by a creature's first unit only, and a member may be in an earlier unit too.
    addMobGrid([this](const ZqObjMob* picked) { _startChangeUnit(picked); },
               [this](const ZqObjMob& creature) { return creature.getUnitNo(unitNo.unit) < 0; });
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void UnitSelectLayer::_startChangeUnit(const ZqObjMob* picked) {
    ValueVector ids;
    for (int slot = 0; slot < common::kUnitSize; ++slot) {
        const ZqObjMob* member =
            slot == unitNo.no ? picked : ZqData::getInstance()->getMobWithUnitNo(unitNo.unit, slot);
        if (member) ids.push_back(member->uniqId.asValue());
    }
    ZqApiMob::setUnit(unitNo.unit, ids, underLoading([this](ApiStatus status) {
                          if (status.ok()) scene->backLayer(1);
                      }));
}
