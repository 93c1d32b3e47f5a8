#pragma once

#include "Classes/model/ZqRecord.h"
#include "Classes/model/master/ZqMstMob.h"
#include "Classes/model/records/ZqObjMobSkill.h"

/// One creature. A reply updates an owned creature in place, so a screen that holds it sees the new values.
/// `make` and `create` do not link the master row: call setMaster.
class ZqObjMob : public ZqRecordOf<ZqObjMob> {
public:
    /// Links the master row of every creature.
    static RecordList<ZqObjMob> makeVector(const Json* array);
    /// A creature that nobody owns, to show a species at some level.
    static RefPtr<ZqObjMob> createShadow(int masterId, int level);

    /// Keeps the skills, unlinks the master row, and clears the stats and both flags.
    bool init(const Json* json) override;

    /// Links the master row and derives the stats. Without a row the stats stay as they are.
    void setMaster();
    /// Replaces the skills with those of an array; a null node changes nothing.
    void setSkill(const Json* array);
    /// Links the slot's master row and appends it.
    void addSkill(ZqObjMobSkill* skill);

    bool isLocked() const { return lock >= 1; }
    int getMaxLevel() const { return getMaxLevel(limitCount); }
    /// The level cap after that many limit breaks.
    static int getMaxLevel(int limitBreaks);
    /// The limit count at which the current stage of limit breaks ends.
    int getNextLimit() const;
    /// The level after gaining that much experience.
    int getNextLevel(int gain) const;

    // Each of these four is 0 without a master row.
    int getSp() const;
    /// How many limit breaks its rarity allows.
    int getMaxLimit() const;
    /// Its worth as fusion material.
    int getSavingExp() const;
    /// The experience between this level and the next; 0 at the cap.
    int getNextLevelExp() const;

    /// The first unit that holds this very record, or -1.
    int getUnit() const;
    /// Its slot in that unit, or -1.
    int getUnitNo(int unit) const;

    ZqInt uniqId;    ///< 0 for a creature that is only shown.
    ZqInt masterId;  ///< Its species.
    ZqInt level;
    ZqInt limitCount;   ///< Limit breaks done.
    ZqInt exp;          ///< Gathered within the current level.
    ZqInt specUpCount;  ///< Over-clocks done.
    int lock = 0;
    RefVector<ZqObjMobSkill> skills;
    RefPtr<ZqMstMob> master;  ///< Null until setMaster finds it.
    ZqInt hp;                 ///< The three stats are derived by setMaster.
    ZqInt attack;
    ZqInt defence;
    bool isNew = false;     ///< Obtained, and not yet looked at.
    bool selected = false;  ///< Ticked on a screen that picks several creatures.
};
