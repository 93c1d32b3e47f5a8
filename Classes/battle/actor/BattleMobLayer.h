#pragma once

#include <functional>
#include <vector>

#include "Classes/battle/actor/MemberView.h"

class BattleScene;

/// The party's side of the battle screen. It starts a member's action on the authority, and replays on every device
/// what members do and suffer. It never moves the battle on by itself.
class BattleMobLayer final : public Layer {
public:
    /// Hears a key frame of a skill's animation, with the enemy that it hits; null stands for all of them.
    using HitCallback = std::function<void(ZqObjEnemy*, const Json&)>;
    using EndCallback = std::function<void(ZqObjMember*)>;

    static BattleMobLayer* create();
    void setMother(BattleScene* scene) { mother_ = scene; }

    /// Null for a member that has joined since the last setMemberIcon.
    MemberView* viewOf(const ZqObjMember* member) const;

    /// Builds the views anew, without their gauges: so never once the battle has begun.
    void setMemberIcon();
    /// Adds the gauges and loads every skill's animation and sounds.
    void setUpMember();
    /// False when the slot has no master row.
    static bool setUpSkill(ZqObjMobSkill* slot);
    void setSpecPoint(ZqObjMember* member, int points);
    /// Clears damage numbers and emotes away.
    void removeFloating();

    /// Works out the attacker's command, tells the other players and starts the replay.
    void setAttack();
    void actionAttack(ZqObjMember* member, const HitCallback& onHit, const EndCallback& onEnd);
    /// Commits what a member's action does to the party.
    void actionAttackEnd(ZqObjMember* attacker, const std::vector<int>& memberHp);
    /// Commits what an enemy's move does to the party.
    void actionDamage(const ZqObjEnemy* enemy, const std::vector<int>& memberHp);

private:
    Sprite* makeLobbyIcon(ZqObjMember* member);
    void showDetail(ZqObjMember* member);
    void offerKick(const ZqObjMember* member);

    float startCutIn(const ZqObjMember* member);
    void startEffect(ZqObjMember* member, const HitCallback& onHit, const EndCallback& onEnd);
    void placeEffect(Node* effect, ZqObjMember* member, const ZqMstSkill& skill);
    /// Calls `visit` for each living member that the list has a place for.
    void forEachLiving(const std::vector<int>& memberHp, const std::function<void(MemberView&, int newHp)>& visit);
    /// Returns the HP lost, which is negative for a heal.
    int commitHp(MemberView& view, int newHp);

    BattleScene* mother_ = nullptr;
    RefVector<MemberView> views_;
};
