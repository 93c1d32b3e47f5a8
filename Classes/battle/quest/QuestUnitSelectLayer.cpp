/*
 * Confirms a quest and takes the player into battle. A room given by setRoom means joining and
 * must be there before the enter transition; otherwise ZqData::questMode decides between solo play
 * and making a room. The player swipes to a unit, start() stores it and sends the matching
 * request, and a good reply reaches enterBattle, which replaces the scene. A solo guest is
 * borrowed: its level is adapted to the unit while this screen holds it and put back by
 * releaseGuest.
 */
#include "Classes/battle/quest/QuestUnitSelectLayer.h"

#include <algorithm>

#include "Classes/battle/BattleScene.h"
#include "Classes/battle/quest/QuestSearchLayer.h"
#include "Classes/battle/quest/QuestUnitSubLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/net/ZqApiQuest.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/SwipeLight.h"
#include "Classes/ui/SwipeView.h"
#include "common/Growth.h"
#include "platform/scene/Director.h"

namespace {

constexpr const char* kTitle = "クエスト確認";
constexpr int kPagerTag = 20;
constexpr int kWordTag = 40;
constexpr int kDotsTag = 35;
constexpr int kGuestRestSeconds = 3600;
constexpr Rgba kTextOutline{60, 60, 30, 250};
constexpr TextStyle kHeading{.size = 32, .outline = {{70, 60, 30, 255}, 4}};

// Shows the effect of the cost and deducts nothing: 30 stamina and a cost of 8 read as 30 >> 22.
void addStaminaPreview(Node* panel, int cost) {
    const int stamina = ZqData::getInstance()->user->stamina;
    const Outline outline{kTextOutline, 5};
    addLabel(panel, "スタミナ", kHeading, at::centre(0, 53).z(32));
    addLabel(panel, fmt::format("{}  >>", stamina),
             {.size = 26, .align = Align::Right, .outline = outline, .numerals = true}, at::centre(24, 2).z(33));
    addLabel(panel, std::to_string(stamina - cost),
             {.size = 32, .align = Align::Left, .color = {255, 180, 180}, .outline = outline, .numerals = true},
             at::centre(60, 2).z(33));
}

void addRoomOwner(Node* panel, const ZqObjRoom& room) {
    const TextStyle style{.size = 28, .outline = {kTextOutline, 3}};
    addLabel(panel, room.ownerName, style, at::centre(0, 50).z(32));
    addLabel(panel, room.roomNote.asString(), style, at::centre(0, 5).z(33));
}

// The division drops the fraction: levels 10, 11 and 13 give 34 / 3 = 11. The unit must not be
// empty, or it would divide by zero; getGuest checks this first.
int averageLevel(const RefVector<ZqObjMob>& unit) {
    int sum = 0;
    for (const ZqObjMob* creature : unit) sum += creature->level;
    return sum / static_cast<int>(unit.size());
}

// The level has to be in place before setMaster runs, so that it works with the new one.
void setLevel(ZqObjMob* creature, int level) {
    creature->level = level;
    creature->setMaster();
}

}  // namespace

void QuestUnitSelectLayer::setGuest(ZqObjFriend* guest) {
    guest_ = guest;
    // getGuest overwrites the level in the shared record, so the original is noted here for
    // releaseGuest.
    guestLevel_ = guest->level;
}

void QuestUnitSelectLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    addBackButton([this] { goBack(); });

    const ZqData* data = ZqData::getInstance();
    const ZqMstQuest* quest = data->selectedQuest;
    const ZqMstQuestGroup* group = quest ? ZqMaster::getInstance()->getQuestGroup(quest->groupId) : nullptr;
    // With neither a room nor a known quest group there is nothing to show, so the hub is told to
    // abandon the screen before the panel and the pager are built.
    if (!room_ && !group) return scene->abandonLayers(2);

    // When joining, the names come from the room, because there may be no selected quest: the
    // public rooms can be reached without one. Without a room, the check above has made sure of
    // both group and quest.
    Node* panel = room_ ? addQuestPanel(room_->groupName, room_->questName) : addQuestPanel(group->name, quest->name);
    if (room_) {
        addRoomOwner(panel, *room_);
    } else if (data->questMode == QuestMode::Single) {
        addStaminaPreview(panel, quest->stamina);
    } else {
        addWordSetting(panel);
    }
    addUnitPages(panel);
    fadeIn(addButton(panel, "200.021.png", "スタート", {.size = 50, .outline = {{115, 35, 120, 255}, 7}},
                     guarded(Se::Decide, [this] { start(); }), at::bottom(0, 14).z(40)),
           0.3f);
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

Node* QuestUnitSelectLayer::addQuestPanel(const std::string& groupName, const std::string& questName) {
    Sprite* panel = addSprite(this, "200.022.png", at::centre(100, 30).z(z::Content).tag(tag::Content));
    cascadeLook(panel);
    slideIn(panel, 0.2f, {-100, 0});
    addLabel(panel, groupName, {.size = 34, .outline = {kTextOutline, 3}}, at::top(0, -120).z(30));
    addLabel(panel, questName, {.size = 38, .outline = {kTextOutline, 4}}, at::centre(0, 145).z(31));
    return panel;
}

void QuestUnitSelectLayer::addWordSetting(Node* panel) {
    addLabel(panel, "あいことば", kHeading, at::centre(0, 58).z(32));
    Label* shown = addLabel(panel, "なし", {.size = 30, .outline = {{130, 120, 70, 255}, 4}},
                            at::centre(-100, 2).z(kWordTag).tag(kWordTag));
    // The callback is bound to the label's life, since it writes to it. The word is kept in
    // roomWord_ as well, from where startMultiMake sends it.
    const auto setWord = whileAlive(shown, [this, shown](const std::string& word) {
        roomWord_ = word;
        shown->setString(word);
    });
    addButton(panel, "100.061.png", "設 定", {.size = 32, .outline = {{100, 100, 20, 250}, 4}},
              guarded(Se::Select, [this, setWord] { QuestSearchLayer::askOver(this, setWord); }),
              at::centre(100, 2).z(41));
}

void QuestUnitSelectLayer::addUnitPages(Node* panel) {
    const ZqData* data = ZqData::getInstance();
    addSprite(panel, "200.020.png", at::centre(0, -155).z(34));
    pager_ = addChild(SwipeView::create(), 20, kPagerTag);
    for (int index = 0; index < common::kUnitCount; ++index) {
        if (const auto* unit = data->getUnitWithIndex(index))
            pager_->addInnerLayer(QuestUnitSubLayer::create(this, *unit));
    }
    // The page is set before the dots are created, because they take their first position from
    // getSwipeIndex.
    pager_->setIndex(data->selectedUnit);
    fadeIn(pager_);

    SwipeLight* dots = addNode(panel, SwipeLight::create(common::kUnitCount, getSwipeIndex()),
                               at::bottom(0, 120).z(kDotsTag).tag(kDotsTag));
    pager_->setChangeIndexCallback([this, dots](SwipeView*, int page) {
        if (!busy) dots->setIndex(page);
    });
}

void QuestUnitSelectLayer::onExitTrasition(Callback done) {
    slideOut(getChildByTag(tag::Content), 0.1f, {100, 0});
    // The pager is a child of the screen and not of the panel, so it needs a slide of its own.
    slideOut(getChildByTag(kPagerTag), 0.1f, {100, 0});
    MainLayers::onExitTrasition(std::move(done), 0.15f);
}

void QuestUnitSelectLayer::onExit() {
    // Covers the ways out that do not pass through goBack, such as the change to the battle scene.
    // A second release does nothing, as guest_ is null by then.
    releaseGuest();
    MainLayers::onExit();
}

void QuestUnitSelectLayer::goBack() {
    // Cleared before the hub is asked to go back, so that it no longer finds this screen marked
    // for its history.
    keepInHistory = false;
    releaseGuest();
    room_ = nullptr;
    scene->backLayer(1);
}

int QuestUnitSelectLayer::getSwipeIndex() const {
    return pager_->getIndex();
}

// Returns the guest with its level capped at the unit's average. For an average of 11, a guest of
// level 40 is lowered to 11 and one of level 8 stays at 8. An empty unit sets no cap, and without
// an argument the unit on the current page counts. This writes to the shared record, so
// releaseGuest has to follow.
ZqObjFriend* QuestUnitSelectLayer::getGuest(const RefVector<ZqObjMob>* unit) {
    if (!guest_) return nullptr;
    if (!unit) unit = ZqData::getInstance()->getUnitWithIndex(getSwipeIndex());
    if (unit) setLevel(guest_, unit->empty() ? getGuestLevel() : std::min(averageLevel(*unit), getGuestLevel()));
    return guest_;
}

void QuestUnitSelectLayer::releaseGuest() {
    // The level is restored before the reference is dropped; otherwise the friend or guest would
    // keep the lowered level in the lists of ZqData.
    if (guest_) setLevel(guest_, guestLevel_);
    guest_ = nullptr;
}

void QuestUnitSelectLayer::start() {
    ZqData* data = ZqData::getInstance();
    // Stored first, because getSelectedUnitMob below judges the stored unit and not the page on
    // view.
    data->setSelectedUnit(getSwipeIndex());
    // A guest without a leader is turned back by the battle, when it asks to be let in.
    if (room_) return startMultiJoin();
    if (!data->getSelectedUnitMob()) return refuse(kTitle, "このユニットには\nヴァルノトがいません。");
    if (!data->selectedQuest) return;
    if (data->questMode == QuestMode::Single) return startSingle();
    startMultiMake();
}

void QuestUnitSelectLayer::startSingle() {
    const auto onReply = [this](ApiStatus status, const auto& room, const auto& party, const auto& waves) {
        if (!status.ok()) return;
        // The rest begins after a successful reply, so a failed request costs the friend nothing.
        // A start at 10000 sets 13600, and until then gatherCandidates leaves the friend out.
        if (guest_) guest_->friendTime = Zq::getTimerNow() + kGuestRestSeconds;
        enterBattle(room, party, waves);
    };
    // getGuest is called at the last moment, so the guest's level fits the unit on the page from
    // which the player starts.
    ZqApiQuest::startSingle(getGuest(), underLoading(onReply));
}

void QuestUnitSelectLayer::startMultiMake() {
    const auto onReply = [this](ApiStatus status, const auto& room, const auto& party, const auto& waves) {
        if (status.ok()) enterBattle(room, party, waves);
    };
    ZqApiQuest::makeRoom(roomWord_, underLoading(onReply));
}

void QuestUnitSelectLayer::startMultiJoin() {
    const auto onReply = [this](ApiStatus status, const auto& room, const auto& waves) {
        // The party comes from the host, over the socket.
        if (status.ok() && enterBattle(room, std::nullopt, waves)) return;
        // Reached when the request fails and also when enterBattle turns the reply down. Closing
        // the notice leads back, as this room cannot be joined.
        refuse("通信切断", "開催者が募集を締め切りました。\nもしくは、\nすでに参加者が定員を満たしています。",
               [this] { goBack(); });
    };
    ZqApiQuest::checkRoom(room_, underLoading(onReply));
}

bool QuestUnitSelectLayer::enterBattle(const RefPtr<ZqObjRoom>& room, const RecordList<ZqObjMember>& party,
                                       const RecordList<ZqObjStageEnemy>& waves) {
    // Checked before the scene is touched: the assets need the room and the first wave. A false
    // result tells the caller that no battle follows. The party may be missing, as it is for a
    // player who joins.
    if (!room || orEmpty(waves).empty()) return false;
    const RefVector<ZqObjStageEnemy>& stages = orEmpty(waves);
    // The closure holds the records themselves and not this screen, so the battle can still be
    // built once the iris has closed.
    scene->closeIris(BattleScene::assets(*room, orEmpty(party), stages.front()), [room, party, waves] {
        Director::getInstance()->replaceScene(BattleScene::createScene([&](BattleScene* battle) {
            battle->setRoom(room);
            battle->setMember(party);
            battle->setEnemy(waves);
        }));
    });
    return true;
}
