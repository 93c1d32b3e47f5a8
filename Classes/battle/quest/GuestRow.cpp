/*
 * Draws the contents of a guest row: the icon of the guest's leader, or a grey tint and a caption
 * when there is none.
 */
#include "Classes/battle/quest/GuestRow.h"

#include "Classes/ui/icon/MobIcon.h"

namespace guestRow {

void addLeader(Node* row, const ZqObjMob* leader, int iconOption) {
    cascadeLook(addNode(row, MobIcon::makeIcon(leader, iconOption), at::centre(78, 0, 0).z(13)));
}

void markEmpty(Node* row) {
    row->setColor({150, 150, 150});
    addLabel(row, "ゲストなし", {.size = 35, .align = Align::Left, .color = {40, 40, 40}},
             at::centre(160, 10, 0).z(10));
}

}  // namespace guestRow
