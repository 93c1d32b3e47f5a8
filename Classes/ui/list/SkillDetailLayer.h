#pragma once

#include "Classes/ui/MainLayers.h"

class ZqMstSkill;
class ZqObjMobSkill;

/// The pop-up that describes one skill. A tap anywhere closes it. It also works outside the hub.
class SkillDetailLayer final : public MainLayers {
public:
    /// Where it lies in the hub, unless it is to cover the creature detail screen.
    static constexpr int kZOrder = 130;

    static SkillDetailLayer* create(const ZqMstSkill* skill);
    static SkillDetailLayer* create(ZqObjMobSkill* slot);

    /// With the upgrade and forget buttons, which call the creature skill screen once the pop-up has closed.
    template <class SkillScreen>
    static SkillDetailLayer* create(SkillScreen* skillScreen, ZqObjMobSkill* slot) {
        SkillDetailLayer* layer = create(slot);
        layer->upgrade_ = whileAlive(skillScreen, [=](ZqObjMobSkill* skill) { skillScreen->startUpdateSkill(skill); });
        layer->forget_ = whileAlive(skillScreen, [=](ZqObjMobSkill* skill) { skillScreen->startDeleteSkill(skill); });
        return layer;
    }

    /// Shows the skill as a species' special one, which costs no SP. Call it before showing the pop-up.
    void setSpecial(bool value) { special = value; }

    void onEnter() override;
    void onEnterTrasitionModal(float delay) override;
    using MainLayers::onExitTrasition;
    void onExitTrasition();

private:
    using SlotAction = std::function<void(ZqObjMobSkill*)>;

    void describe(Node* heading, Node* sheet);
    void addSlotButtons(Node* heading, Node* sheet);
    void closeThen(const SlotAction& action);

    RefPtr<const ZqMstSkill> masterSkill;
    RefPtr<ZqObjMobSkill> mobSkill;
    bool special = false;
    SlotAction upgrade_;
    SlotAction forget_;
};
