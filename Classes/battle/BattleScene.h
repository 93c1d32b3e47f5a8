#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/battle/BattleData.h"
#include "Classes/battle/BattleStep.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/battle/Battlefield.h"
#include "Classes/model/battle/ZqObjBattle.h"
#include "Classes/model/battle/ZqObjRoom.h"
#include "Classes/model/battle/ZqObjStageEnemy.h"
#include "platform/scene/PreparedAssets.h"

class BattleEnemyLayer;
class BattleInputLayer;
class BattleMobLayer;
class BattleResult;

/// Runs one battle as a chain of steps. There is no per-frame update: a step ends in a delay, a timer, or a call from
/// a layer or the socket.
///
/// The authority (the only device in solo play, the host in co-op) works out each action; every device then replays
/// it from its AttackResult. The first ending is final: after it the step never changes and nothing is saved.
///
/// Its code lies in BattleScene.cpp (data, life cycle) and the files Screen, Steps, Replay, Lobby and Ending.
class BattleScene final : public Layer {
public:
    static constexpr int kMaxPartySize = 4;

    /// The battle is solo or co-op as ZqData's quest mode says. `setUp` must give it a room and at least one wave,
    /// and a party unless this player is joining somebody's room.
    static Scene* createScene(const std::function<void(BattleScene*)>& setUp);
    /// The battle of the resume file, which goes on solo. Null when the file is unusable.
    static Scene* createResumedScene();
    /// The same from a battle read from it already.
    static Scene* createResumedScene(const SavedBattle& battle);
    /// What a battle in that room, with that party and that wave first, shows and plays from its first frame to its
    /// first turn, for loading ahead. A co-op guest knows its party only later.
    static Assets assets(const ZqObjRoom& room, const RefVector<ZqObjMember>& party, const ZqObjStageEnemy* firstWave);
    static std::string backgroundFile(const ZqObjRoom* room);
    static BattleScene* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void setRoom(ZqObjRoom* questRoom);
    /// An absent list changes nothing.
    void setMember(RecordList<ZqObjMember> party);
    void setEnemy(RecordList<ZqObjStageEnemy> waves);
    void setBattleData(ZqObjBattle* progress) { battleData = progress; }
    void removeAllData();

    ZqObjRoom* getRoom() const { return room; }
    /// Empty on a guest until the host has sent the party.
    RefVector<ZqObjMember>& getMember() { return member; }
    const RefVector<ZqObjStageEnemy>& getEnemy() const { return enemy; }
    ZqObjBattle* getBattleData() const { return battleData; }
    /// This player's member in a co-op battle; else null.
    ZqObjMember* getMe() const { return me; }
    ZqObjMember* getAttacker() const;
    /// The wave that is on; the last one once the battle is won.
    ZqObjStageEnemy* getStage() const;
    Battlefield getField() const { return {member, *getStage()}; }
    ZqObjMember* getMemberWithID(const std::string& ownerId) const;
    ZqObjEnemy* getEnemyWithNo(int number) const;

    BattleMobLayer* getMobLayer() const { return mobLayer; }
    BattleEnemyLayer* getEnemyLayer() const { return enemyLayer; }
    BattleInputLayer* getInputLayer() const { return inputLayer; }

    bool isCoop() const { return questMode == QuestMode::Multi; }
    bool isHost() const { return host; }
    bool isAuthority() const { return !isCoop() || host; }
    /// Whether that member is given its command on this device. The host also commands for those who dropped out.
    bool commandsHere(const ZqObjMember* fighter) const {
        return !isCoop() || fighter == me || (host && !fighter->active);
    }
    bool isAutoMode() const { return autoMode; }
    void setAutoMode(bool on);

    // Screen.
    void refreshHeader();
    void refreshTurnCounter();
    void StartLoading();
    void EndLoading();

    // Steps.
    BattleStep getStep() const { return step; }
    void setStep(BattleStep next);
    /// Does the work of the present step.
    void onStep();
    /// Both of the above.
    void runStep(BattleStep next);
    /// Cancels the timer that waits for a player or repeats a report.
    void stopTimeout();
    /// The last blow has been struck, or the battle has ended in another way. A lost link no longer matters.
    bool isDecided() const { return won_ || ended_; }

    // Replay.
    /// Takes the skill and the targets from another player's command; what names nothing becomes the default.
    void setAttackEvent(ZqObjMember* attacker, const Json* command) const;
    /// A guest sends its command to the host.
    void attackRequest(ZqObjMember* attacker);
    void actionAttack(ZqObjMember* attacker, const AttackResult& result);
    void actionEnemy(ZqObjEnemy* attacker, const AttackResult& result);
    /// The shake or flash that a hit asks for.
    void actionEffect(int kind);
    void showSkillTerop(const ZqMstSkill* skill);

    // Lobby and ending.
    void lobbyStandBy();
    /// Revives the party after a game over.
    void startContinue();
    /// Leaves for the results, with nothing gained.
    void goGameOverResult();
    /// The player gives the quest up from the menu.
    void abortQuest();
    void onEventError();
    void onEventErrorKick();

private:
    void addCover();
    Sprite* addBackground(int zOrder);
    void addHud();
    void addLayers();
    void liftCover(float hold, float fade, std::function<void()> then);

    void runStepAfter(float seconds, BattleStep next);
    /// Arms the one timer, which acts only if the step is still the present one.
    void armTimeout(float seconds, std::function<void()> expire);
    void saveProgress();
    void startBattle();
    void startMusic();
    void enterWave();
    void startTurn();
    void playAbsentAttacker(ZqObjMember* attacker);
    void finishAction();
    void checkParty();
    void moveNextEnemy();
    void passTurn();
    void meetAtTurnEnd();
    void meetBeforeEnemy();
    void awaitGuests(const std::function<void()>& goOn);
    void turnCheck();
    bool turnNext();
    bool checkGameOver() const;

    void changeStage();
    void warnOfBoss();
    void walkOn();
    int getStageMusic() const;
    void _checkTutorial();

    void addHostControls();
    void keepRoomListed();
    void closeRoomAndStart();
    void startCancel();
    void disband();

    /// False when the battle had ended already.
    bool endIn(BattleStep last);
    void startResult();
    void countClear() const;
    void _startResultCallAPI();
    void showResult(int oldRank, const std::function<void(BattleResult*)>& addGains);
    void startGameOver();
    void endWithAlert(const std::string& title, const std::string& message);

    QuestMode questMode = QuestMode::Single;
    BattleStep step = BattleStep::Idle;
    bool host = false;
    bool autoMode = false;
    RefPtr<ZqObjRoom> room;
    RefVector<ZqObjMember> member;
    RefVector<ZqObjStageEnemy> enemy;
    RefPtr<ZqObjBattle> battleData;
    Weak<ZqObjMember> me;
    BattleEnemyLayer* enemyLayer = nullptr;
    BattleMobLayer* mobLayer = nullptr;
    BattleInputLayer* inputLayer = nullptr;
    Sprite* header = nullptr;
    ActionHandle timeoutAction;
    int tutorialNo = 0;
    Weak<Node> cover_;
    bool reviving_ = false;
    bool won_ = false;
    bool ended_ = false;
    bool handedOver_ = false;  ///< The result scene has the room and the party, and needs the battle's pictures.
};
