/*
 * Writes the count, even zero, on a disc whose opacity the label shares.
 */
#include "Classes/ui/icon/BadgeIcon.h"

#include "Classes/ui/Widgets.h"

Sprite* BadgeIcon::makeIcon(int count) {
    Sprite* disc = Sprite::create("101.010.png");
    disc->setCascadeOpacityEnabled(true);
    addLabel(disc, std::to_string(count), {.size = 20, .numerals = true}, at::centre());
    return disc;
}
