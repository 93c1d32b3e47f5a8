/*
 * Supplies the pieces that the quest lists share: a named row, the creature on it, the refresh
 * button and the end of loading. The lists prepare their scroll view and row count first and then
 * add rows by index.
 */
#include "Classes/battle/quest/QuestListScreen.h"

#include "Classes/model/Zq.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/MobIcon.h"

SpriteMenu* QuestListScreen::addQuestRow(int index, const std::string& name, Callback choose, float nameSize,
                                         int nameTag) {
    SpriteMenu* row = addRowButton("200.011.png", index, guarded(std::move(choose)));
    addLabel(row, name, {.size = nameSize, .align = Align::Left, .outline = {{38, 57, 58, 250}, 4}},
             at::centre(60, -6, 0).z(11).tag(nameTag));
    return row;
}

void QuestListScreen::addRowCreature(Node* row, int species, int creatureTag) {
    addNode(row, MobIcon::makeIconWithID(species, MobIconOption::FullSize),
            at::centre(-103, 2, 1).z(20).tag(creatureTag));
}

void QuestListScreen::addRefreshButton(Callback refresh) {
    addCornerButton("100.064.png", "更 新", {.size = 34, .outline = {{30, 120, 70, 255}, 4}}, std::move(refresh));
}

void QuestListScreen::endLoadingThen(Callback then) {
    // The callback is moved into the timer's closure, since the parameter is gone by the time the
    // 0.12 seconds have passed.
    Zq::SetTimeOut(this, 0.12, [this, then = std::move(then)] {
        scene->EndLoading();
        then();
    });
}
