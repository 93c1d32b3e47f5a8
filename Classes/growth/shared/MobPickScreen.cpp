/*
 * Puts a list of creatures into a grid and routes taps on it to the subclass's pick. The grid
 * works on listSetting, which this screen keeps. Dimming and picking are separate: the filter only
 * changes an icon's opacity, and a pick that must refuse a creature has to check for itself.
 */
#include "Classes/growth/shared/MobPickScreen.h"

#include "Classes/model/ZqData.h"
#include "Classes/ui/icon/IconOption.h"
#include "Classes/ui/icon/MobIcon.h"
#include "platform/render/TextureCache.h"

MobPickScreen::MobPickScreen(int listFlags) : listSetting(MobListView::Setting::make(listFlags)) {
    keepInHistory = true;
}

void MobPickScreen::addMobGrid(Pick onPick, Filter isPickable) {
    addMobGrid(orEmpty(ZqData::getInstance()->mobs), std::move(onPick), std::move(isPickable));
}

MobPickScreen::Pick MobPickScreen::standingNext(Pick onPick) {
    return [onPick = std::move(onPick)](ZqObjMob* creature) {
        // Null stands for the empty cell, which has no picture to prepare.
        if (creature) TextureCache::prepare({MobIcon::imagePicture(creature->masterId)});
        onPick(creature);
    };
}

void MobPickScreen::addMobGrid(RefVector<ZqObjMob> creatures, Pick onPick, Filter isPickable) {
    MobListView* grid = MobListView::create(std::move(creatures), listSetting);
    grid->setSelectCallBack([this, onPick = std::move(onPick)](MobListView*, ZqObjMob* creature) {
        if (!busy && (creature || (listSetting->listFlags & MobListView::kEmptyCell) != 0)) onPick(creature);
    });
    if (isPickable) {
        grid->setIconOptionCallBack([isPickable = std::move(isPickable)](Sprite* icon, const ZqObjMob* creature) {
            if (!isPickable(*creature)) icon->setOpacity(kDimmedOpacity);
        });
    }
    addGrid(grid);
}
