#pragma once

#include "Classes/model/battle/ZqObjRoom.h"
#include "Classes/model/records/ZqObjFriend.h"
#include "Classes/ui/MainLayers.h"

class SwipeView;
class ZqObjMember;
class ZqObjStageEnemy;

/// The last step before a battle: it shows the quest, lets the player pick a unit, and starts. By ZqData's quest mode
/// and its room it starts a solo quest, makes a co-op room, or joins one.
class QuestUnitSelectLayer final : public MainLayers {
public:
    static QuestUnitSelectLayer* create() { return createNode<QuestUnitSelectLayer>(); }
    QuestUnitSelectLayer() { keepInHistory = true; }

    // Call these before the enter transition.
    void setGuest(ZqObjFriend* guest);
    void setRoom(ZqObjRoom* room) { room_ = room; }

    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;
    void onExit() override;

    int getSwipeIndex() const;
    /// The guest, or null, with its level capped at the average of a unit: that of the page shown unless one is given.
    /// The record is shared with the friend list, and gets its own level back when the screen goes.
    ZqObjFriend* getGuest(const RefVector<ZqObjMob>* unit = nullptr);
    int getGuestLevel() const { return guestLevel_; }

private:
    Node* addQuestPanel(const std::string& groupName, const std::string& questName);
    void addWordSetting(Node* panel);
    void addUnitPages(Node* panel);
    void releaseGuest();
    void goBack();

    void start();
    void startSingle();
    void startMultiMake();
    void startMultiJoin();
    /// False when a reply lacks what a battle needs.
    bool enterBattle(const RefPtr<ZqObjRoom>& room, const RecordList<ZqObjMember>& party,
                     const RecordList<ZqObjStageEnemy>& waves);

    SwipeView* pager_ = nullptr;
    RefPtr<ZqObjFriend> guest_;
    ZqInt guestLevel_;
    RefPtr<ZqObjRoom> room_;  ///< The room to join.
    std::string roomWord_;
};
