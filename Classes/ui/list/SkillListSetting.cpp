/*
 * Lays out the skill list's filter dialog: a heading, a note and six toggles, with confirm and
 * cancel buttons below.
 */
#include "Classes/ui/list/SkillListSetting.h"

#include "Classes/model/ZqSound.h"

SkillListSetting* SkillListSetting::create(SkillListView* listView) {
    return createNode<SkillListSetting>(listView);
}

void SkillListSetting::onEnterTrasitionModal(float /*delay*/) {
    constexpr int kAttributeCount = 6;
    addHeading("フィルター");
    addNote("表示条件を変更できます。", -180);
    for (int index = 0; index < kAttributeCount; ++index) {
        // Three toggles to a row: index 4 is the middle one of the second row, at (0, -450).
        const int row = index / 3;
        addToggle(index, -150 + 150 * (index % 3), -300 - 150 * row);
    }
    ZqSound::playSE(Se::Select);
    _setFilter(0);
    addConfirmAndCancel(Se::Error);
    DialogView::onEnterTrasitionModal(0.2f);
}
