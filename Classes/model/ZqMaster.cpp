#include "Classes/model/ZqMaster.h"

#include <algorithm>
#include <memory>

#include "Classes/model/ContentFolders.h"
#include "Classes/model/Zq.h"

namespace {

std::unique_ptr<ZqMaster> instance;

template <class T>
T* rowOf(const RecordTable<T>& table, int id) {
    if (!table) return nullptr;
    const auto found = table->find(id);
    return found == table->end() ? nullptr : found->second.get();
}

template <class Container>
bool hasRows(const std::optional<Container>& table) {
    return table && !table->empty();
}

template <class T, class Predicate>
RecordList<T> rowsWhere(const RecordList<T>& list, Predicate wanted) {
    if (!hasRows(list)) return std::nullopt;
    RefVector<T> rows;
    std::ranges::copy_if(*list, std::back_inserter(rows), wanted);
    return rows;
}

template <class T>
RefVector<T> highestIdFirst(RefVector<T> rows) {
    std::ranges::sort(rows, [](const T* a, const T* b) { return a->id > b->id; });
    return rows;
}

}  // namespace

ZqMaster* ZqMaster::getInstance() {
    if (!instance) instance = std::make_unique<ZqMaster>();
    return instance.get();
}

void ZqMaster::releaseAll() {
    instance.reset();
}

ZqMstMob* ZqMaster::getMobWithMID(int mobId) const {
    return rowOf(mobTable, mobId);
}

ZqMstMobSkill* ZqMaster::getMobSkillWithMID(int mobId) const {
    return rowOf(mobSkillTable, mobId);
}

ZqMstSkill* ZqMaster::getSkillWithSID(int skillId) const {
    return rowOf(skillTable, skillId);
}

ZqMstItem* ZqMaster::getItemWithIID(int itemId) const {
    return rowOf(itemTable, itemId);
}

ZqMstQuestGroup* ZqMaster::getQuestGroup(int groupId) const {
    if (groupId < kFirstEventId) return rowOf(questGroupTable, groupId);
    return findRecord(eventGroups, &ZqMstQuestGroup::id, groupId);
}

bool ZqMaster::checkMobEvoWithMID(int mobId) const {
    return findRecord(mobEvoList, &ZqMstMobEvo::fromId, mobId) != nullptr;
}

RecordList<ZqMstMobEvo> ZqMaster::getMobEvoWithMID(int mobId) const {
    return rowsWhere(mobEvoList, [mobId](const ZqMstMobEvo* route) { return route->fromId == mobId; });
}

RecordList<ZqMstQuest> ZqMaster::getQuestWithGroup(int groupId) const {
    if (!hasRows(questTable)) return std::nullopt;
    RefVector<ZqMstQuest> quests;
    for (const auto& [id, quest] : *questTable) {
        if (quest->groupId == groupId) quests.push_back(quest);
    }
    return highestIdFirst(std::move(quests));
}

RecordList<ZqMstQuestGroup> ZqMaster::getQuestGroupCleared(int progress) const {
    if (!hasRows(questTable) || !hasRows(questGroupTable)) return std::nullopt;
    RefVector<ZqMstQuestGroup> groups;
    for (const auto& [id, quest] : *questTable) {
        ZqMstQuestGroup* group = id <= progress ? rowOf(questGroupTable, quest->groupId) : nullptr;
        if (group && std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
    }
    return highestIdFirst(std::move(groups));
}

RecordList<ZqMstQuestGroup> ZqMaster::getQuestGroupEvent() const {
    return rowsWhere(eventGroups, [now = Zq::getTimerNow()](const ZqMstQuestGroup* group) {
        return group->startTime > 0 || group->endTime >= now;
    });
}

std::string ZqMaster::getEventBannerPath(const std::string& name) {
    return Folder::picture(Folder::EventBanners, name);
}
