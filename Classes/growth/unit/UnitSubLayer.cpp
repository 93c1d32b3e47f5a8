#include "Classes/growth/unit/UnitSubLayer.h"

#include "Classes/growth/unit/MobUnitLayer.h"
#include "Classes/growth/unit/UnitSelectLayer.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/MobIcon.h"
#include "common/Growth.h"

namespace {
constexpr int kFirstCell = 30;
}

UnitSubLayer* UnitSubLayer::create(MobUnitLayer* owner, RefVector<ZqObjMob> members) {
    auto* page = createNode<UnitSubLayer>();
    page->owner = owner;
    page->members = std::move(members);
    return page;
}

void UnitSubLayer::onEnter() {
    Layer::onEnter();
    setCascadeOpacityEnabled(true);
    for (int i = 0; i < common::kUnitSize; ++i) {
        ZqObjMob* member = i < std::ssize(members) ? members[i].get() : nullptr;
        const auto tap = [this, member] { editCell(member); };
        SpriteMenu* cell = member ? MobIcon::makeIcon(member, tap, MobIconOption::FullSize | MobIconOption::Level)
                                  : MobIcon::makeNullIcon(tap, MobIconOption::FullSize);
        if (!cell) continue;
        addNode(this, cell->setSwallowTouch(false),
                at::centre((i - 1) * 220, -30).z(kFirstCell + i).tag(kFirstCell + i));
    }
}

void UnitSubLayer::editCell(const ZqObjMob* member) {
    if (owner->busy) return;
    ZqSound::playSE(Se::Select);
    const int unit = owner->getSwipeIndex();
    // A unit has no gaps, so any empty cell appends.
    const int slot = member ? member->getUnitNo(unit) : static_cast<int>(members.size());
    owner->scene->nextLayer<UnitSelectLayer>()->setUnitNo({.unit = unit, .no = slot});
}
