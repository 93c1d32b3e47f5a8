#pragma once

#include "Classes/growth/shared/GrowthScreen.h"
#include "Classes/model/records/ZqObjMob.h"

/// A creature's skill slots. An empty one leads to the choice of a skill; a filled one opens the skill's detail, from
/// which it is upgraded or forgotten.
class SkillMobLayer final : public GrowthScreen {
public:
    static SkillMobLayer* create() { return createNode<SkillMobLayer>(); }

    void setMob(ZqObjMob* creature) { creature_ = creature; }

    void onEnterTrasition(Callback done) override;

    // The skill's detail calls these once it has closed.
    void startUpdateSkill(ZqObjMobSkill* slot);
    void startDeleteSkill(ZqObjMobSkill* slot);

private:
    void refreshSkillPanel();
    void addSlot(Node* panel, int index);
    void addLearnableButton();
    void openSkillChoice();
    void sendUpgrade(int skillId);
    void sendForgetting(int skillId);

    RefPtr<ZqObjMob> creature_;
    Weak<Node> learnableButton_;
};
