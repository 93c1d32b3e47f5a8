/*
 * Shows the quests of the group given by setGroup and sends the player on with the chosen one. The
 * choice travels through ZqData::selectedQuest, which is cleared on entry and set on a tap, before
 * the next step reads it. In solo mode the stamina and the entry item are dealt with here, and the
 * guest list follows. In co-op a modal screen opens instead and makes its own checks.
 */
#include "Classes/battle/quest/QuestListLayer.h"

#include "Classes/battle/quest/QuestEntry.h"
#include "Classes/battle/quest/QuestGuestLayer.h"
#include "Classes/battle/quest/QuestMultiLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/ItemIcon.h"

namespace {

constexpr const char* kTitle = "クエスト選択";

// The parts of a quest's row, each at the z-order of its tag.
constexpr int kGroupTag = 10;
constexpr int kNameTag = 11;
constexpr int kStaminaTag = 12;
constexpr int kCreatureTag = 20;
constexpr int kItemBadgeTag = 21;
constexpr int kItemTag = 22;

void clearSelection() {
    ZqData::getInstance()->selectedQuest = nullptr;
}

void addEntryItem(Node* row, int itemId) {
    // A quest without an entry item, or with one that the master data does not know, gets no badge
    // at all.
    if (itemId <= 0 || !ZqMaster::getInstance()->getItemWithIID(itemId)) return;
    Sprite* badge =
        addSprite(row, "200.023.png", at::centre(-5, -5, 1).z(kItemBadgeTag).tag(kItemBadgeTag).anchor(1, 0.5f));
    cascadeLook(badge);
    // The icon is a child of the badge, so its place is relative to the badge and it moves along
    // with it.
    Sprite* icon = addNode(badge, ItemIcon::makeIconWithID(itemId),
                           at::centre(-210, 5, 1).z(kItemTag).tag(kItemTag).anchor(1, 0.5f));
    if (icon) icon->setScale(0.45f);
}

}  // namespace

void QuestListLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    addHistoryBackButton(History::Drop);
    clearSelection();

    RecordList<ZqMstQuest> quests = ZqMaster::getInstance()->getQuestWithGroup(group_->id);
    // With no quests in the group, the screen enters with its title and back button alone.
    if (orEmpty(quests).empty()) return MainLayers::onEnterTrasition(std::move(done), 0.1f);
    const int progress = ZqData::getInstance()->user->questProgress;
    // Progress is compared with quest ids: at progress 12, quest 12 stays and quest 13 is removed,
    // unless it is an event quest, which stays whatever its id.
    std::erase_if(*quests, [progress](const ZqMstQuest* quest) { return !quest->isEvent() && quest->id > progress; });

    addScrollView();
    resetRows(std::ssize(*quests), {.pitch = kQuestRowPitch, .firstTag = 20});
    for (int index = 0; ZqMstQuest * quest : *quests) addRow(quest, index++);
    MainLayers::onEnterTrasition(std::move(done), kEntrySeconds);
}

void QuestListLayer::addRow(ZqMstQuest* quest, int index) {
    // The list of quests is local to the enter transition, so the callback keeps a reference to
    // its quest for a later tap.
    SpriteMenu* row = addQuestRow(
        index, quest->name, [this, quest = RefPtr(quest)] { select(quest); }, 32, kNameTag);
    addLabel(row, group_->name, {.size = 26}, headingPlace().tag(kGroupTag));
    addLabel(row, fmt::format("スタミナ {}", quest->stamina), {.size = 23, .align = Align::Right},
             at::bottom(-210, 38, 1).z(kStaminaTag).tag(kStaminaTag));
    addRowCreature(row, quest->iconMobId, kCreatureTag);
    addEntryItem(row, quest->entryItemId);
}

void QuestListLayer::select(ZqMstQuest* quest) {
    // The sound is played here because addQuestRow passes none to its guard.
    ZqSound::playSE(Se::Select);
    ZqData* data = ZqData::getInstance();
    // Must be set before the branch: both checkSingleQuest and QuestMultiLayer take the quest from
    // ZqData, not from an argument.
    data->selectedQuest = quest;
    if (data->questMode == QuestMode::Single) return checkSingleQuest();
    scene->pushModalLayer(QuestMultiLayer::create(), z::Modal);
}

void QuestListLayer::checkSingleQuest() {
    // A reference of its own, so that the quest stays valid here even after clearSelection drops
    // the shared one.
    const RefPtr<ZqMstQuest> quest = ZqData::getInstance()->selectedQuest;
    if (!questEntry::hasStamina(*quest)) {
        clearSelection();
        return tell(kTitle, questEntry::kShortOfStamina);
    }
    questEntry::confirmItem(scene, kTitle, *quest, whileAlive(this, [this] { scene->nextLayer<QuestGuestLayer>(); }),
                            clearSelection);
}
