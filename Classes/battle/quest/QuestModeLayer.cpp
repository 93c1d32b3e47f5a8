/*
 * Offers solo and co-op play as two cards, stores the answer in ZqData::questMode for the later
 * quest screens, and opens the list of groups once this modal has closed.
 */
#include "Classes/battle/quest/QuestModeLayer.h"

#include "Classes/battle/quest/QuestGroupLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/MainScene.h"

void QuestModeLayer::onEnterTrasitionModal(float /*delay*/) {
    ZqData::getInstance()->selectedQuest = nullptr;
    const Outline outline{{50, 50, 10, 255}, 5};
    // The co-op card is disabled while the tutorial is at its quest step.
    showCards({.picture = "200.014.png",
               .caption = "シングル",
               .outline = outline,
               .choose = [this] { choose(QuestMode::Single); }},
              {.picture = "200.015.png",
               .caption = "マルチ",
               .outline = outline,
               .choose = [this] { choose(QuestMode::Multi); },
               .enabled = Zq::getTutorialNo() != TutorialNo::Quest});
}

void QuestModeLayer::choose(QuestMode mode) {
    ZqData* data = ZqData::getInstance();
    data->questMode = mode;
    // Without stored guests, QuestGuestLayer fetches new ones when it opens.
    if (mode == QuestMode::Single) data->guests.reset();
    closeThen([](MainScene* hub) { hub->nextLayer<QuestGroupLayer>(); });
}
