#pragma once

#include "Classes/model/battle/ZqObjEnemy.h"
#include "Classes/model/battle/ZqObjStatus.h"
#include "Classes/model/records/ZqObjMob.h"

/// One of the party: a creature with its battle status, its player, and the command of its turn. MemberView shows it.
class ZqObjMember final : public ZqRecordOf<ZqObjMember, ZqObjMob>, public ZqObjStatus {
public:
    /// The skill index by which a command names the special. 0 is the normal attack, 1 to 8 the creature's slots.
    static constexpr int kSpecialIndex = 9;

    using ZqRecordOf<ZqObjMember, ZqObjMob>::create;
    /// Null for no creature, or one of an unknown species. The caller gives it an owner and a seat.
    static ZqObjMember* create(const ZqObjMob* mob);
    /// The members of an array, each seated by its place counted from 1; an element that makes none leaves a gap.
    static RefVector<ZqObjMember> makeSeated(const Json* array);

    /// Both fail for an unknown species.
    bool init(const Json* json) override;
    bool init(const ZqObjMob* mob);
    /// What `init` reads. The maximums and stats are left out and derived again.
    ValueMap convertValue() const;

    /// An index that names no slot chooses the normal attack.
    void setMySkillIndex(int index);
    int getMySkillIndex() const;
    /// The master row of the chosen skill, or null.
    const ZqMstSkill* getCurrentMaster() const { return currentSkill ? currentSkill->master.get() : nullptr; }
    /// The chosen ally, or else this member.
    ZqObjMember* getRecipient() { return targetMember ? targetMember.get() : this; }
    /// 0 without a special skill that is linked to its master row.
    int getNeedSpecPoint() const;
    /// How full the special gauge is; the special is ready from 100.
    float getSpecPercent() const;
    /// Takes the price of a skill; one that is free gives some SP back.
    void paySp(const ZqObjMobSkill& skill);

    /// Lowers the defence for that many turns past the quest's limit, from the creature's own each time.
    void turnOutPenalty(int turns);
    /// Back to full strength, without buffs. The special points stay.
    void setReborn();

    /// The HP in this battle. The creature's own figure is ZqObjMob::hp.
    using ZqObjStatus::hp;

    std::string ownerId;
    std::string ownerName;
    ZqInt specPoint;
    int seat = 0;         ///< From 1; a taunt points at it.
    bool active = false;  ///< False once its player has dropped out of a co-op battle.
    RefPtr<ZqObjMobSkill> normalSkill;
    RefPtr<ZqObjMobSkill> specialSkill;  ///< May be null.

    // The command; each may be null.
    Weak<ZqObjEnemy> targetEnemy;
    Weak<ZqObjMember> targetMember;
    Weak<ZqObjMobSkill> currentSkill;

private:
    void init();
    bool initStatus();
    void initSkill();
};
