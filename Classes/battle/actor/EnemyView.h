#pragma once

#include <functional>

#include "Classes/battle/actor/ActorView.h"
#include "Classes/model/battle/ZqObjEnemy.h"

namespace engine {
class ProgressBar;
}

/// An enemy on screen: its picture, which is a button, its HP bar, its element and its turn counter.
///
/// A press stops a button's actions, so every motion of the picture is run by the view. The battle waits for them.
class EnemyView final : public ActorView {
public:
    using Callback = std::function<void()>;

    EnemyView(ZqObjEnemy* enemy, SpriteMenu* image);

    ZqObjEnemy* getEnemy() const { return enemy_; }
    SpriteMenu* getImageButton() const { return imageButton; }

    void appear(float delay);
    /// Shows the new count; a lower one sends the old number flying.
    void setTurn(int turns);
    /// With `trail`, what was lost drains away in red.
    void actionHpBar(bool trail);
    void resetBuffs() override;

    void targetMe();
    void removeTarget();

    void lunge(Callback hit, Callback end);
    /// The reaction that a key frame of an attack asks for.
    void setDamageAction(int kind);
    void flinch();
    /// The digits that fly over the enemy; a heal is negative.
    void setDamageText(Node* layer, int amount) const;
    /// Removes the view in the end. `gone` runs when the picture has vanished.
    void setDieAction(Callback gone);

private:
    void addGauges();
    void addTrail(float from, float to);
    ActionHandle moveImage(const Action& action);

    RefPtr<ZqObjEnemy> enemy_;
    SpriteMenu* imageButton;
    Label* turnLabel = nullptr;
    ProgressBar* hpBar = nullptr;
    Sprite* barFrame = nullptr;
    ActionHandle reaction_;
};

/// How enemies and drops arrive: stretched and unseen, they fall by 50 points and wobble to `scale`.
void prepareDropIn(Node* node, float scale);
Action dropIn(float scale, int sound);
