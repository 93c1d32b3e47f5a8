/*
 * Asks how to play ZqData::selectedQuest in co-op. Making a room requires stamina and goes through
 * the entry item's confirmation before the confirmation screen opens, while joining goes straight
 * to the rooms of that quest. Either way the modal closes first and the hub then moves on.
 */
#include "Classes/battle/quest/QuestMultiLayer.h"

#include "Classes/battle/quest/QuestEntry.h"
#include "Classes/battle/quest/QuestRoomLayer.h"
#include "Classes/battle/quest/QuestUnitSelectLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/MainScene.h"

namespace {

constexpr const char* kTitle = "マルチ募集";

}  // namespace

void QuestMultiLayer::onEnterTrasitionModal(float /*delay*/) {
    showCards({.picture = "200.017.png",
               .caption = "募 集",
               .outline = {{50, 50, 10, 255}, 4},
               .choose = [this] { checkMultiMake(); }},
              {.picture = "200.016.png",
               .caption = "参 加",
               .outline = {{50, 55, 10, 255}, 4},
               .choose = [this] { goMultiJoin(); },
               .captionDepth = 50});
}

void QuestMultiLayer::checkMultiMake() {
    const ZqMstQuest* quest = ZqData::getInstance()->selectedQuest;
    if (!quest) return;
    if (!questEntry::hasStamina(*quest)) return refuse(kTitle, questEntry::kShortOfStamina);
    questEntry::confirmItem(scene, kTitle, *quest, whileAlive(this, [this] { goMultiMake(); }));
}

void QuestMultiLayer::goMultiMake() {
    closeThen([](MainScene* hub) { hub->nextLayer<QuestUnitSelectLayer>(); });
}

void QuestMultiLayer::goMultiJoin() {
    const ZqMstQuest* quest = ZqData::getInstance()->selectedQuest;
    if (!quest) return;
    // The query holds "quest" but no "mode", which makes QuestRoomLayer show one quest's rooms
    // with the word button instead of the public list. It is captured by value, so it does not
    // depend on this modal.
    closeThen([query = ValueMap{{"quest", quest->id.asValue()}}](MainScene* hub) {
        if (auto* rooms = hub->nextLayer<QuestRoomLayer>()) rooms->setParam(query);
    });
}
