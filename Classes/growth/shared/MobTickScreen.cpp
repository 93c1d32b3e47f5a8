/*
 * Keeps two records of the ticks in step: the caller's ordered list and the selected mark on each
 * creature. The grid writes into the list through a pointer, so the list has to outlive it.
 */
#include "Classes/growth/shared/MobTickScreen.h"

#include "Classes/growth/shared/GrowthWidgets.h"
#include "Classes/model/ZqData.h"

void MobTickScreen::onExitTrasition(Callback done) {
    ZqData::getInstance()->setMobFlagAll(false);
    MobPickScreen::onExitTrasition(std::move(done));
}

void MobTickScreen::addTickGrid(RefVector<ZqObjMob>* ticked, int limit, Callback onFull, Filter isPickable) {
    // Clears old marks first, so that afterwards only the creatures in the list are marked.
    ZqData::getInstance()->setMobFlagAll(false);
    for (ZqObjMob* creature : *ticked) creature->selected = true;

    const auto toggle = [ticked, limit, onFull = std::move(onFull)](ZqObjMob* creature) {
        if (!toggleSelection(*ticked, creature, limit)) onFull();
    };
    addMobGrid(toggle, std::move(isPickable));
}

void MobTickScreen::addConfirmButton(const std::string& caption, const Tap& tap) {
    growth::addStartButton(this, caption, 60, tap, at::bottom(0, 180).z(20).tag(20));
}

bool MobTickScreen::toggleSelection(RefVector<ZqObjMob>& ticked, ZqObjMob* creature, int limit) {
    // Tested before the limit, so that a tick can be undone in a full list.
    if (creature->selected) {
        std::erase(ticked, creature);
    } else if (std::ssize(ticked) < limit) {
        ticked.emplace_back(creature);
    } else {
        return false;
    }
    creature->selected = !creature->selected;
    return true;
}
