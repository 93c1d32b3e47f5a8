#pragma once

#include "Classes/model/master/ZqMstGacha.h"
#include "Classes/model/master/ZqMstItem.h"
#include "Classes/model/master/ZqMstMob.h"
#include "Classes/model/master/ZqMstMobEvo.h"
#include "Classes/model/master/ZqMstMobSkill.h"
#include "Classes/model/master/ZqMstQuest.h"
#include "Classes/model/master/ZqMstQuestGroup.h"
#include "Classes/model/master/ZqMstSkill.h"

/// The game's definitions, downloaded at every start by ZqApiMaster; everything else only reads them.
/// A lookup gives null for a missing row or table. The title releases the tables, so keep a row in a RefPtr.
class ZqMaster final {
public:
    static ZqMaster* getInstance();
    /// The next getInstance gives empty tables.
    static void releaseAll();

    ZqMstMob* getMobWithMID(int mobId) const;
    ZqMstMobSkill* getMobSkillWithMID(int mobId) const;
    ZqMstSkill* getSkillWithSID(int skillId) const;
    ZqMstItem* getItemWithIID(int itemId) const;
    /// A normal or an event group.
    ZqMstQuestGroup* getQuestGroup(int groupId) const;
    /// Whether the species can evolve.
    bool checkMobEvoWithMID(int mobId) const;

    // Each list is absent when its table is absent or empty, and empty when no row qualifies.
    /// The routes that start from a species.
    RecordList<ZqMstMobEvo> getMobEvoWithMID(int mobId) const;
    /// A group's quests, highest id first.
    RecordList<ZqMstQuest> getQuestWithGroup(int groupId) const;
    /// The normal groups that hold a quest which the player has reached, highest id first.
    RecordList<ZqMstQuestGroup> getQuestGroupCleared(int progress) const;
    /// The event groups to list: those with a start time, and the others until they end.
    RecordList<ZqMstQuestGroup> getQuestGroupEvent() const;

    static std::string getEventBannerPath(const std::string& name);

    int eventFetchTime = 0;  ///< When `eventGroups` arrived, on the server clock.
    RecordTable<ZqMstMob> mobTable;
    RecordTable<ZqMstMobSkill> mobSkillTable;
    RecordList<ZqMstMobEvo> mobEvoList;
    RecordTable<ZqMstSkill> skillTable;
    RecordTable<ZqMstItem> itemTable;
    RecordTable<ZqMstQuest> questTable;
    RecordTable<ZqMstQuestGroup> questGroupTable;
    RecordList<ZqMstQuestGroup> eventGroups;
    RecordList<ZqMstGacha> gachaList;
    std::vector<std::string> eventBanners;  ///< Names, for getEventBannerPath.
};
