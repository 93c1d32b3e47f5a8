#pragma once

#include "Classes/model/master/ZqMstQuest.h"
#include "Classes/model/records/ZqObjFriend.h"
#include "Classes/model/records/ZqObjInfo.h"
#include "Classes/model/records/ZqObjItem.h"
#include "Classes/model/records/ZqObjMission.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/model/records/ZqObjShop.h"
#include "Classes/model/records/ZqObjSkill.h"
#include "Classes/model/records/ZqObjUser.h"
#include "platform/core/Files.h"

class MainScene;

/// The screens that open a help page on their first visit.
enum class HelpPopup {
    Guest = 1,
    Fusion = 2,
    LimitBreak = 4,
    OverClock = 8,
    Evolution = 16,
    SkillMake = 32,
    SkillSet = 64,
    Market = 128,
};

enum class QuestMode { Single = 0, Multi = 1 };

/// The one game state: the session, the player and all that they own. Server operations fill it and screens read it.
/// Each list is absent until its first fetch; a lookup in it then gives null and an update does nothing.
/// A reply can remove a record or replace a list at any time, so keep a record in a RefPtr. Main thread only.
class ZqData final {
public:
    /// Reads the kept values on first use, so the writable directory and the settings must be in place.
    static ZqData* getInstance();
    /// Forgets the state as the end of the process would. A return to the title keeps it.
    static void releaseAll();

    /// Stores the account code, which is never kept in memory; `done` hears whether it reached the disk.
    static void saveWithCode(const std::string& code, Files::Saved done = {});
    /// The account code; empty when this device has no account.
    static std::string loadWithCode();
    static std::string getDeviceToken();
    /// Writes the kept values; call it after changing one.
    void saveWithParam() const;
    void loadWithParam();

    /// Whether that help page has been shown.
    bool checkHelpPopup(HelpPopup page) const;
    void setHelpPopup(HelpPopup page);
    /// Takes 0 to 4 and ignores the rest.
    void setSelectedUnit(int unit);
    /// The player's unique id; empty before login.
    std::string getUniqID() const;

    ZqObjMob* getMobWithID(int uniqId) const;
    /// The owned creature that a creature object of a reply describes.
    ZqObjMob* getMobWithJSON(const Json* object) const;
    const RefVector<ZqObjMob>* getUnitWithIndex(int unit) const;
    const RefVector<ZqObjMob>* getSelectedUnit() const { return getUnitWithIndex(selectedUnit); }
    ZqObjMob* getMobWithUnitNo(int unit, int slot) const;
    /// The leader of the selected unit.
    ZqObjMob* getSelectedUnitMob() const { return getMobWithUnitNo(selectedUnit, 0); }
    /// `list`, followed by the creatures of a species that are neither locked nor in a unit.
    RefVector<ZqObjMob> getMobWithMID(int masterId, RefVector<ZqObjMob> list = {}) const;
    /// For each required species one such free creature, never the base and none twice. What the player lacks is
    /// left out, so the result can be shorter than `masterIds`.
    RefVector<ZqObjMob> getMobEvo(const ZqObjMob* base, const std::vector<ZqInt>& masterIds) const;
    ZqObjItem* getItemWithID(int itemId) const;
    ZqObjSkill* getSkillWithID(int skillId) const;
    /// Whether the player has ever had that species.
    bool checkMobHistory(int masterId) const;

    /// Applies a reply's common blocks (player, item counts, skill counts, creatures) and refreshes the hub's header.
    /// Returns the creatures that it added; absent when there are none.
    RecordList<ZqObjMob> updateAllData(const Json* root);
    // These three take one object or an array of them. Counts are absolute, and 0 removes the stack.
    RecordList<ZqObjMob> updateMobReturnAddMob(const Json* node);
    void setItemCount(const Json* node);
    void setSkillCount(const Json* node);
    /// Rebuilds the units from an array of arrays of unique ids; a null node changes nothing.
    void setUnit(const Json* array);
    /// Replaces the notices, recounts the unread ones and notes the time; a null node changes nothing.
    void setInfos(const Json* array);

    /// Sets `selected` of every creature.
    void setMobFlagAll(bool selected);
    void removeMob(const ZqObjMob* mob);
    void addMobHistory(int masterId);
    void resetInfoUnread();
    /// Takes each mission's progress from its counter, and recounts the cleared ones.
    void resetMissionCleared();

    Size designSize{750, 1334};
    Size screenOffset{0, 0};        ///< Of the design area within the visible area.
    MainScene* hubScene = nullptr;  ///< Null outside the hub, which must clear it before it is destroyed.
    std::string sessionToken;
    int titleReturns = 0;  ///< How often Zq::goTitleScene has run; it tells which replies have lost their screen.
    QuestMode questMode = QuestMode::Single;
    RefPtr<ZqMstQuest> selectedQuest;
    int unreadInfoCount = 0;      ///< At most 99.
    int infoFetchTime = 0;        ///< On the server clock.
    int clearedMissionCount = 0;  ///< At most 99.
    int friendFetchTime = 0;      ///< On the server clock.

    // Kept across launches.
    std::string UPID;       ///< The player's ID as shown, with digit grouping.
    int patchVersion = 0;   ///< Of the resources already fetched.
    int rebootVersion = 0;  ///< Of the server's data, as last seen.
    int helpPopup = 0;      ///< HelpPopup bits.
    int selectedUnit = 0;   ///< The unit that goes on quests.
    int questGroup = 0;     ///< The newest normal quest group already announced.

    RefPtr<ZqObjUser> user;  ///< Null before login; then updated in place.
    RecordList<ZqObjMob> mobs;
    std::optional<std::vector<RefVector<ZqObjMob>>> units;  ///< They hold the very records of `mobs`.
    RecordList<ZqObjItem> items;
    RecordList<ZqObjSkill> skills;
    RecordList<ZqObjShop> shopItems;
    RecordList<ZqObjInfo> infos;
    RecordList<ZqObjMission> missions;
    RecordList<ZqObjFriend> friends;  ///< Requests in both directions too.
    RecordList<ZqObjFriend> guests;   ///< Kept by the quest screens.
    std::vector<ZqInt> mobHistory;

private:
    ZqData() { loadWithParam(); }
};
