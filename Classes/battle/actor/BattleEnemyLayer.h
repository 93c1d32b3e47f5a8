#pragma once

#include <functional>
#include <vector>

#include "Classes/battle/actor/EnemyView.h"
#include "Classes/model/battle/ZqObjMember.h"
#include "Classes/model/battle/ZqObjStageEnemy.h"

class BattleScene;

/// The enemies' side of the battle screen. It lets the player pick a target, starts an enemy's move on the authority,
/// and replays on every device what enemies do and suffer, down to the drops that they leave.
class BattleEnemyLayer final : public Layer {
public:
    using Callback = std::function<void()>;

    static BattleEnemyLayer* create();
    bool init() override;
    void setMother(BattleScene* scene) { mother_ = scene; }

    /// Null for an enemy that is not on screen, and for null.
    EnemyView* viewOf(const ZqObjEnemy* enemy) const;

    /// Shows the wave, and calls back once it stands.
    void setEnemy(ZqObjStageEnemy* wave, Callback shown);
    void setTurn(ZqObjEnemy* enemy, int turns);
    /// Clears damage numbers away.
    void removeFloating();

    /// Works out the enemy's move, tells the other players and starts the replay.
    void setAttack(ZqObjEnemy* enemy);
    /// `onEnd` always runs; `onHit` does not when the enemy idles.
    void actionAttack(ZqObjEnemy* enemy, Callback onHit, Callback onEnd);
    /// Commits what an enemy's move does to its own side.
    void actionAttackEnd(const ZqObjEnemy* enemy, const std::vector<int>& enemyHp);

    /// One key frame of a member's skill, on one enemy or, for null, on all that live.
    void actionDamage(const ZqObjEnemy* enemy, const Json& hit);
    /// Commits what a member's action does to the enemies. Returns the seconds that showing it takes.
    float actionDamageEnd(const ZqObjMember* member, const std::vector<int>& enemyHp);

private:
    void addEnemy(ZqObjEnemy* enemy, int place);
    void pickTarget(ZqObjEnemy* enemy);
    void setTouchWait(bool wait);

    /// Calls `visit` for each living enemy that the list has a place for.
    void forEachLiving(const std::vector<int>& enemyHp, const std::function<void(EnemyView&, int newHp)>& visit);
    /// Returns whether the HP changed.
    bool commitHp(EnemyView& view, int newHp);
    float setDamage(EnemyView& view, int newHp);
    void addDropItem(const EnemyView& view);

    BattleScene* mother_ = nullptr;
    RefPtr<ZqObjStageEnemy> wave_;
    RefVector<EnemyView> views_;
};
