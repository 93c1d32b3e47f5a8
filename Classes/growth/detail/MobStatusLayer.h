#pragma once

#include "Classes/ui/MainLayers.h"

class SkillDetailLayer;
class ZqObjFriend;
class ZqObjMob;

/// The modal screen that shows one creature in full: figure, name, stats and skills. A tap outside its buttons closes
/// it. Push it at z::Detail; outside the hub, turn `detail` off.
class MobStatusLayer final : public MainLayers {
public:
    static MobStatusLayer* create(ZqObjMob* creature);
    /// Another player's leader, under a plate with that player's name.
    static MobStatusLayer* create(ZqObjFriend* friendRecord);
    /// Pushes the screen on the hub, if there is one.
    static void showOnHub(ZqObjMob* creature, bool detail = true);

    // Call these before showing the screen.
    /// On by default: the lock button is offered, and the creature stops being new.
    void setDetail(bool value) { detail = value; }
    /// With `detail` off, greets a rare creature with a fanfare.
    void setNew(bool value) { isNew = value; }
    void setOwnerName(const std::string& name) { ownerName = name; }

    void onEnter() override;
    void onEnterTrasitionModal(float delay) override;
    using MainLayers::onExitTrasition;
    void onExitTrasition();

private:
    Node* addPlayerPlate(const std::string& name);
    void addFriendPlate();
    void addLockButton();
    void _makeRareText();

    void changeViewBase();
    void changeViewSkill();
    void _clearView();
    /// Adds the button that leads to the other view, and takes taps again once the view has settled.
    void finishView(const std::string& caption, float captionSize, void (MobStatusLayer::*otherView)());
    void addSpecialBox();
    void addSkillSlots();
    void showSkillDetail(SkillDetailLayer* popUp);

    void startLock(SpriteMenu* button);
    void rejectFriend();
    void sendRejection();

    bool detail = true;
    bool isNew = false;
    std::string ownerName;
    RefPtr<ZqObjMob> creature;
    RefPtr<ZqObjFriend> friendRecord;
    SpriteMenu* lockButton_ = nullptr;
};
