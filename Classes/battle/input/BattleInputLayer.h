#pragma once

#include <functional>

#include "Classes/model/battle/ZqObjMember.h"

class BattleScene;
class SpriteMenu;

/// The command panel at the bottom of the battle screen. On this device's turn it offers the attack, the special and
/// the skills, or chooses by itself in auto mode. Between turns it shows the auto switch, or in co-op the emotes.
class BattleInputLayer final : public Layer {
public:
    enum class Mode { Clear = 0, Emote = 1, Action = 2 };

    static BattleInputLayer* create();
    bool init() override;
    void onEnter() override;

    void setMother(BattleScene* scene) { mother = scene; }
    void setNowAttacker(ZqObjMember* member) { nowAttacker = member; }

    Mode getMode() const { return mode; }
    void setModeAction();
    void setModeEmo();
    /// Also closes a skill detail or a choice of ally.
    void setModeClear();
    /// `setModeEmo`, and stops waiting.
    void offerEmotes();

    /// While it waits, the panel is grey and ignores commands and emotes.
    bool getWait() const { return wait; }
    void setWait(bool waiting);

    /// Completes the command of the present attacker and hands it to the scene.
    void actionAttack(ZqObjMobSkill* skill);
    /// Sees to it that the member aims at an enemy that stands, and returns that enemy.
    ZqObjEnemy* getAutoTarget(ZqObjMember* member) const;

private:
    void removePanel();
    void makePanel();
    void setModeAuto();
    void setWaitEmo(bool waiting);
    void startAutoAttack();

    void addTurnTimer();
    void onTimeUp();
    void addAttackButton();
    void addSpecialGauge(SpriteMenu* button);
    void addSkillButton(ZqObjMobSkill* skill, int slot);
    /// False while the panel waits; else it plays the sound and forgets the ally of an earlier command.
    bool beginCommand(int sound);
    void useSkill(ZqObjMobSkill* skill);
    void showSkillDetail(ZqObjMobSkill* skill);
    void hideTargetMarker();

    Layer* makeEmotePage(int page);
    void sendEmote(const SpriteMenu& button, int number);

    BattleScene* mother = nullptr;
    RefPtr<ZqObjMember> nowAttacker;
    bool wait = false;
    Mode mode = Mode::Clear;
    Layer* panel_ = nullptr;  ///< Holds all that the present mode shows.
    std::vector<SpriteMenu*> emoteButtons_;
};
