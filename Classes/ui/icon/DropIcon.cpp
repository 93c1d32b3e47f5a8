/*
 * Chooses the maker by what the reward is, and adds the amount in a style that suits the picture.
 * Items and skills show a count only above one, while gold and premium rewards show their amount
 * whatever it is. An item or skill icon that comes back null is returned as null.
 */
#include "Classes/ui/icon/DropIcon.h"

#include "Classes/model/records/ZqObjDrop.h"
#include "Classes/ui/icon/ItemIcon.h"
#include "Classes/ui/icon/MobIcon.h"
#include "Classes/ui/icon/SkillIcon.h"

namespace {

TextStyle countStyle(float size, Align align, int outline) {
    return {.size = size, .align = align, .outline = {{50, 50, 50, 255}, outline}, .numerals = true};
}

Sprite* withCount(Sprite* icon, int count, const Place& place) {
    // A count of 3 is written as \"x3\"; 1 or less leaves the icon bare.
    if (icon && count > 1) addLabel(icon, fmt::format("x{}", count), countStyle(25, Align::Right, 4), place);
    return icon;
}

Sprite* makeGold(int amount) {
    Sprite* icon = Sprite::create("003.103.png");
    cascadeLook(icon);
    addLabel(icon, std::to_string(amount), countStyle(18, Align::Center, 3), at::bottom());
    return icon;
}

/// The gem is turned inside a holder, so that its count stays upright.
Sprite* makePremium(int amount) {
    Sprite* holder = createNode<Sprite>();
    cascadeLook(holder);
    Sprite* gem = Sprite::create("003.104.png");
    // The holder has no picture to give it a size, so it takes the gem's; the gem and the count
    // are both placed by that size.
    holder->setContentSize(gem->getContentSize());
    addNode(holder, gem, at::centre());
    gem->setScale(0.85f);
    gem->setRotation(45);
    // Placed at z 2, above the gem.
    addLabel(holder, fmt::format("x{}", amount), countStyle(22, Align::Center, 4), at::bottom(0, 10).z(2));
    return holder;
}

}  // namespace

Sprite* DropIcon::makeIcon(const ZqObjDrop* drop) {
    // Tested before the kind, so a creature gets its icon without a count, whatever its amount.
    if (drop->isCreature()) return MobIcon::makeIconWithID(drop->id);
    switch (drop->kind) {
        case DropKind::Item: return withCount(ItemIcon::makeIconWithID(drop->id), drop->amount, at::top(10, -10, 1));
        case DropKind::Skill: return withCount(SkillIcon::makeIconWithID(drop->id), drop->amount, at::top(-5, -25, 1));
        case DropKind::Gold: return makeGold(drop->amount);
        case DropKind::Premium: return makePremium(drop->amount);
        default: return nullptr;
    }
}
