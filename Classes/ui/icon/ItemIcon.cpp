#include "Classes/ui/icon/ItemIcon.h"

#include "Classes/model/ZqMaster.h"
#include "Classes/ui/icon/IconParts.h"

Sprite* ItemIcon::makeIconWithID(int itemId) {
    Sprite* icon = Sprite::create(_getIconPath(itemId));
    // The stars and a count still have something to hang on when even the stand-in picture is lost.
    if (!icon) icon = createNode<Sprite>();
    iconParts::setUp(icon, false);
    if (const ZqMstItem* item = ZqMaster::getInstance()->getItemWithIID(itemId)) {
        iconParts::addStars(icon, item->rarity, 5);
    }
    return icon;
}

std::string ItemIcon::_getIconPath(int itemId) {
    return iconParts::downloadedPicture(Folder::ItemIcons, itemId);
}
