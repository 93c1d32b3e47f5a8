/*
 * Lays the entries out as rows of a scroll view, locking those above the player's rank.
 */
#include "Classes/ui/MenuScreen.h"

#include <algorithm>

#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/Motions.h"

namespace {

constexpr int kFirstEntryTag = 20;

}  // namespace

void MenuScreen::addMenu(const std::vector<MenuEntry>& entries, int reservedRows) {
    addScrollView();
    // The larger number counts: three entries with five reserved rows make five rows, of which the
    // last two stay empty.
    resetRows(std::max(static_cast<int>(entries.size()), reservedRows), {.pitch = 150, .firstTag = kFirstEntryTag});
    for (int index = 0; const MenuEntry& entry : entries) setMenu(entry, index++);
}

void MenuScreen::setMenu(const MenuEntry& entry, int index) {
    const bool locked = ZqData::getInstance()->user->rank < entry.requiredRank;
    // The lock is decided when the button is built, so a later change of rank does not reach it.
    SpriteMenu* button = addRowButton("100.020.png", index, guarded(Se::Select, entry.open), entry.enabled && !locked);
    button->addLabel(makeLabel(entry.text, {.size = 38, .outline = {captionOutline, 4}}));
    if (!entry.icon.empty()) addSprite(button, entry.icon, iconPlace.z(20).tag(kFirstEntryTag + index));
    if (locked) addLockPlate(entry.requiredRank, index);
}

void MenuScreen::addLockPlate(int requiredRank, int index) {
    Sprite* plate = addSprite(scrollView, "100.021.png", rowPlace(index, 3).z(21));
    addLabel(plate, fmt::format("RANK {}\n以上で解放！", requiredRank), {.size = 26}, at::centre());
    cascadeLook(plate);
    // The plate takes the time of its row, 0.1 seconds for row 0 and 0.19 for row 3.
    slideIn(plate, rowEntrySeconds(index), {-100, 0});
}
