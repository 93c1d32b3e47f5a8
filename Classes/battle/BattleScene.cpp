/*
 * Holds the data of a battle and takes its scene from creation to exit. A battle is created,
 * wrapped in a scene and filled with its data by the caller, all before it is entered; entering
 * builds the screen, and the end of the transition starts the steps in solo play or hands control
 * to the socket in co-op. The quest mode is copied once in init, so it must be set in ZqData
 * before creation. On exit the data goes, and the pictures too unless the result scene still needs
 * them.
 */
#include "Classes/battle/BattleScene.h"

#include <algorithm>

#include "Classes/battle/BattleData.h"
#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/actor/MemberView.h"
#include "Classes/battle/coop/ZqSocket.h"
#include "Classes/battle/stage/BattleEffects.h"
#include "Classes/model/ContentFolders.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/LoadingView.h"
#include "Classes/ui/icon/MobIcon.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/core/Preferences.h"
#include "platform/render/TextureCache.h"

namespace {

// Read in init and written by setAutoMode. Another text here would lose the choice players have
// stored.
constexpr const char* kAutoModeKey = "ZqAPP16_KEY_AUTO_MODE";

/// What any battle and its results may play, whatever the party's skills. Decoded as each is first played, the longer
/// ones would take a frame of their own.
constexpr int kBattleSounds[] = {Se::StageAdvance, Se::Hop,          Se::EnemyEnter,   Se::EnemyDown, Se::EnemyHit,
                                 Se::MemberHit,    Se::SpecialCutIn, Se::BossWarning,  Se::BossEnter, Se::BossDown,
                                 Se::GameOver,     Se::QuestClear,   Se::CreatureDrop, Se::ItemDrop,  Se::ExpCount};

}  // namespace

// `setUp` runs after init, because setRoom and setMember depend on the quest mode that init
// copies, and before the scene is returned to be entered.
Scene* BattleScene::createScene(const std::function<void(BattleScene*)>& setUp) {
    BattleScene* battle = create();
    Scene* scene = Zq::createScene(battle);
    setUp(battle);
    return scene;
}

Scene* BattleScene::createResumedScene() {
    const std::optional<SavedBattle> battle = BattleData::read();
    return battle ? createResumedScene(*battle) : nullptr;
}

Scene* BattleScene::createResumedScene(const SavedBattle& battle) {
    // A host's file outlives its room, and the other players are gone.
    ZqData::getInstance()->questMode = QuestMode::Single;
    // Capturing by reference is enough, since createScene calls the function before it returns.
    return createScene([&battle](BattleScene* scene) { BattleData::load(scene, battle); });
}

// Collects file names and loads nothing. Repeats are not filtered: two members with the same skill
// list its effect twice.
Assets BattleScene::assets(const ZqObjRoom& room, const RefVector<ZqObjMember>& party,
                           const ZqObjStageEnemy* firstWave) {
    Assets assets{.pictures = {kCoverPicture, kPanelPicture, backgroundFile(&room), LoadingView::kPicture,
                               MemberView::kHpRingPicture},
                  .sheets = {kBattleSheet},
                  .animations = battleEffectFiles()};
    for (const int sound : kBattleSounds) assets.effects.push_back(ZqSound::seFile(sound));
    // An empty slot, or a skill that the master data does not know, adds nothing.
    const auto addSkill = [&assets](const ZqObjMobSkill* slot) {
        const ZqMstSkill* skill = slot ? ZqMaster::getInstance()->getSkillWithSID(slot->skillId) : nullptr;
        if (!skill) return;
        if (!skill->effectFile.empty()) assets.animations.push_back(skillEffectFile(*skill));
        for (const int sound : skill->effectSounds) assets.effects.push_back(ZqSound::seFile(sound));
    };
    for (const ZqObjMember* member : party) {
        const std::vector<std::string> icon = MobIcon::iconPictures(*member);
        assets.pictures.insert(assets.pictures.end(), icon.begin(), icon.end());
        addSkill(member->normalSkill);
        for (const ZqObjMobSkill* slot : member->skills) addSkill(slot);
        addSkill(member->specialSkill);
    }
    if (!firstWave) return assets;
    for (const ZqObjEnemy* enemy : firstWave->enemies)
        assets.pictures.push_back(MobIcon::imagePicture(enemy->masterId));
    return assets;
}

std::string BattleScene::backgroundFile(const ZqObjRoom* room) {
    return Folder::picture(Folder::Backgrounds, room->bgNo.asString());
}

BattleScene* BattleScene::create() {
    return createNode<BattleScene>();
}

bool BattleScene::init() {
    setContentSize(designSize());
    battleData = ZqObjBattle::make();
    questMode = ZqData::getInstance()->questMode;
    // The stored choice is taken up in solo play alone. If it is off, the call changes nothing, as
    // autoMode starts off.
    if (!isCoop()) setAutoMode(Preferences::getBool(kAutoModeKey));
    tutorialNo = Zq::getTutorialNo();

    // Emptying the cache has to come first, or it would throw out the sheet and effects loaded
    // just below.
    TextureCache::removeAllTextures();
    SpriteFrameCache::addSpriteFrames(kBattleSheet);
    loadBattleEffects();
    ZqSound::preloadSE(Se::QuestClear);
    return true;
}

void BattleScene::onEnter() {
    Layer::onEnter();
    ZqData::getInstance()->hubScene = nullptr;
    addCover();
    addBackground(BattleZ::Background)->setTag(BattleTag::Background);
    addHud();
    addLayers();
}

void BattleScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // In co-op neither a save nor a first step happens here; the battle waits under the loading
    // overlay for the socket.
    if (isCoop()) {
        ZqSound::fadeInBGM(Bgm::Lounge, 1.2f);
        StartLoading();
        ZqNativeClass::setIdleTimerDisabled(true);
        ZqSocket::getInstance()->start(this);
        return;
    }
    // Saving a new battle at once lets it be resumed even before its first turn. One resumed at
    // turn 3 needs no save, since its file still holds that state.
    if (battleData->turn == 0) saveProgress();
    mobLayer->setMemberIcon();
    // The first step comes about 2.3 seconds after the transition: 1.7 of cover, 0.5 of fading and
    // 0.1 of delay.
    liftCover(1.7f, 0.5f, [this] { runStepAfter(0.1f, BattleStep::Start); });
}

void BattleScene::onExit() {
    // Set first, so that anything called back during the teardown below finds the battle decided
    // and cannot start another ending.
    ended_ = true;
    if (isCoop()) ZqSocket::getInstance()->releaseAll();
    Layer::onExit();
    // Comes after Layer::onExit, so that the children still find the battle's data while they
    // leave.
    removeAllData();
    AnimationLibrary::removeAll();
    // The result scene draws from the same sheet and textures, so they must survive this exit.
    if (handedOver_) return;
    SpriteFrameCache::removeSpriteFrames(kBattleSheet);
    TextureCache::removeAllTextures();
}

// In co-op, owning the room makes this device the host. Until then isAuthority is false and
// BattleData::save refuses.
void BattleScene::setRoom(ZqObjRoom* questRoom) {
    room = questRoom;
    if (isCoop() && room && room->ownerId == ZqData::getInstance()->getUniqID()) host = true;
}

void BattleScene::setMember(RecordList<ZqObjMember> party) {
    if (!party) return;
    member = std::move(*party);
    // `me` is a weak pointer into the party, so it has to be looked up again whenever the party is
    // replaced.
    if (isCoop()) me = getMemberWithID(ZqData::getInstance()->getUniqID());
}

// Unlike setMember, an absent list here clears what was there.
void BattleScene::setEnemy(RecordList<ZqObjStageEnemy> waves) {
    enemy = orEmpty(waves);
}

void BattleScene::removeAllData() {
    battleData.reset();
    room.reset();
    member.clear();
    enemy.clear();
}

// Null while the party is empty, as on a guest that still waits for it. The progress must be set,
// so this cannot be called after removeAllData.
ZqObjMember* BattleScene::getAttacker() const {
    return battleData->attackerIndex < std::ssize(member) ? member[battleData->attackerIndex].get() : nullptr;
}

ZqObjStageEnemy* BattleScene::getStage() const {
    if (enemy.empty()) return nullptr;
    // The index may run past the end after the last win: with three waves, index 3 still gives the
    // wave at 2.
    return enemy[std::min<std::size_t>(battleData->stageIndex, enemy.size() - 1)];
}

ZqObjMember* BattleScene::getMemberWithID(const std::string& ownerId) const {
    for (ZqObjMember* candidate : member) {
        if (candidate->ownerId == ownerId) return candidate;
    }
    return nullptr;
}

// Searches the present wave alone, so a number need be unique only within its wave. At least one
// wave must be set, as getStage gives null without any.
ZqObjEnemy* BattleScene::getEnemyWithNo(int number) const {
    for (ZqObjEnemy* candidate : getStage()->enemies) {
        if (candidate->enemyNo == number) return candidate;
    }
    return nullptr;
}

void BattleScene::setAutoMode(bool on) {
    if (on != autoMode) {
        autoMode = on;
        Preferences::set(kAutoModeKey, on);
    }
    // Removed on every call, even when the mode stays the same, so that two notices never lie on
    // top of each other.
    removeChildByTag(BattleTag::AutoNotice);
    if (!autoMode) return;
    addLabel(this, "！ オートモード設定中 ！", goldText(34),
             at::bottom(0, 350).z(BattleZ::AutoNotice).tag(BattleTag::AutoNotice))
        ->runAction(act::forever(act::seq(act::wait(0.3), act::fadeOut(0.2), act::fadeIn(0.2))));
}
