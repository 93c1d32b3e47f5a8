#pragma once

#include <functional>

#include "Classes/Engine.h"

class BattleScene;
class ZqMstSkill;
namespace engine {
class ScrollView;
}

/// A developer's menu that inspects and edits a running battle. No screen opens it; the scripted driver can.
class DebugLayer final : public Layer {
public:
    /// Adds the menu over the battle.
    static DebugLayer* open(BattleScene* scene);
    explicit DebugLayer(BattleScene* scene) : scene_(scene) {}

    void onEnter() override;

private:
    void _resetMenu(int rows);
    void addRow(const std::string& caption, std::function<void()> tap);

    void _setGroundMenu();
    void _setSkillChangeMenu();
    void _setMobEditMenu();
    void _setEnemyEditMenu();

    void giveSkill(const ZqMstSkill& skill);
    void setEnemyHp(int hp);

    BattleScene* scene_;
    ScrollView* menu_ = nullptr;
    int rowCount_ = 0;
};
