#pragma once

#include "Classes/model/records/ZqObjMob.h"

class QuestUnitSelectLayer;

/// One page of the quest confirmation: a unit (in co-op, only its leader) and the guest as it would fight beside it.
class QuestUnitSubLayer final : public Layer {
public:
    static QuestUnitSubLayer* create(QuestUnitSelectLayer* owner, const RefVector<ZqObjMob>& unit);
    QuestUnitSubLayer(QuestUnitSelectLayer* owner, RefVector<ZqObjMob> unit) : owner_(owner), unit_(std::move(unit)) {}

    void onEnter() override;

private:
    void addGuest();
    /// An icon whose tap, unless the screen is busy, opens a detail screen.
    Node* addCreature(ZqObjMob* creature, int slot, std::function<void()> showDetail);
    Node* addToSlot(Node* icon, int slot);

    QuestUnitSelectLayer* owner_;
    RefVector<ZqObjMob> unit_;
};
