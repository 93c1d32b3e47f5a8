/*
 * Adds the shared parts of a player's row to a node that the caller has already made and placed.
 * Size and position of the name are parameters, because the callers' rows differ in them.
 */
#include "Classes/shop/friends/FriendRow.h"

#include "Classes/model/records/ZqObjFriend.h"
#include "Classes/ui/icon/MobIcon.h"

namespace friendRow {

void addPlayer(Node* row, const ZqObjFriend& other, float nameSize, float nameX) {
    addLabel(row, other.friendName, {.size = nameSize, .align = Align::Left, .outline = {{40, 40, 20, 250}, 3}},
             at::centre(nameX, 10, 0).z(10));
    cascadeLook(addNode(row, MobIcon::makeIcon(&other), at::centre(78, 0, 0).z(13)));
}

SpriteMenu* addAction(Node* row, ButtonColor color, const std::string& caption, const Tap& tap) {
    const bool blue = color == ButtonColor::Blue;
    // Edge 1 and anchor 1 both mean the right side, so -24 leaves a gap of 24 there however wide
    // the button is.
    return addButton(row, blue ? "101.126.png" : "101.125.png", caption,
                     {.size = 36, .outline = {blue ? kBlueButtonOutline : kRedButtonOutline, 3}}, tap,
                     at::centre(-24, -2, 1).z(20).anchor(1, 0.5f));
}

}  // namespace friendRow
