#pragma once

#include "Classes/growth/shared/GrowthScreen.h"
#include "Classes/model/master/ZqMstItem.h"
#include "Classes/model/records/ZqObjMob.h"

/// The limit-break screen: the player chooses by how many steps, at one item each, a creature's level cap is raised.
/// One request never passes the end of a stage, where the item changes.
class UnlimitMobLayer final : public GrowthScreen {
public:
    static constexpr const char* kTitle = "レベル上限解放";

    static UnlimitMobLayer* create() { return createNode<UnlimitMobLayer>(); }

    void setBaseMob(ZqObjMob* base) { base_ = base; }
    ZqObjMob* getBaseMob() const { return base_; }
    /// The steps chosen.
    int getCount() const { return steps_; }
    /// The creature's icon on the dial; null while the screen is not shown.
    Node* getStatusIcon() const;

    void onEnterTrasition(Callback done) override;

    /// Shows the creature as the reply has left it, with one step chosen.
    void finishUnlimit();

private:
    void setupDisplay();
    void refreshDisplay();
    void addNotice(const std::string& text);
    void fillCapPlate(Node* plate) const;
    void addItemGroup();
    void addStepButton(Node* group, const std::string& sign, int change, bool enabled);
    void confirmUnlimit();
    void sendUnlimit();
    int ownedItems() const;

    Weak<Node> dial_;  ///< Weak, because a kept screen loses its children whenever it is left.
    RefPtr<ZqObjMob> base_;
    RefPtr<ZqMstItem> item_;  ///< What the creature's present stage takes.
    int steps_ = 1;
};
