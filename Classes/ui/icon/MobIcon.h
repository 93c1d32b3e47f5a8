#pragma once

#include <string>
#include <vector>

#include "Classes/ui/Widgets.h"
#include "Classes/ui/icon/IconOption.h"

class ZqObjMob;

/// Makes every picture of a creature. `iconOption` holds MobIconOption bits; the forms with a `tap` give a button.
class MobIcon final {
public:
    /// With the creature's growth marks and caption.
    static Sprite* makeIcon(const ZqObjMob* creature, int iconOption = MobIconOption::Plain);
    /// A long tap opens the creature's detail screen.
    static SpriteMenu* makeIcon(ZqObjMob* creature, const Tap& tap, int iconOption);

    static Sprite* makeIconWithID(int masterId, int iconOption = MobIconOption::Plain);
    static SpriteMenu* makeIconWithID(int masterId, const Tap& tap, int iconOption);

    /// The empty slot.
    static Sprite* makeNullIcon(int iconOption = MobIconOption::Plain);
    static SpriteMenu* makeNullIcon(const Tap& tap, int iconOption);

    /// The card that hides an icon and tells only its rarity.
    static Sprite* makeCover(int rarity);

    /// The picture files of a creature's icon, for loading ahead.
    static std::vector<std::string> iconPictures(const ZqObjMob& creature);
    /// The file of its full picture.
    static std::string imagePicture(int masterId);

    /// The full picture, anchored at its feet.
    static Sprite* makeImage(const ZqObjMob* creature);
    static Sprite* makeImageWithID(int masterId);
    static SpriteMenu* makeImageWithID(int masterId, const Tap& tap);
};
