/*
 * Runs the loading between the title and the hub as a state machine: update() looks at `step` once
 * a frame and does one small piece of the present phase. A step that sends a request puts the
 * machine in Waiting, and the reply's callback then sets what follows: the same phase again, the
 * next one or Error. The phases share `stepCounter` as the index of the next call, file or sheet,
 * so it has to be back at 0 when a phase starts. A failure ends in an alert that leads back to the
 * title.
 */
#include "Classes/launch/LoadingScene.h"

#include <array>

#include "Classes/launch/LoginBonusLayer.h"
#include "Classes/launch/TitleScene.h"
#include "Classes/model/ContentFolders.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/net/ZqApiFriend.h"
#include "Classes/net/ZqApiItem.h"
#include "Classes/net/ZqApiMaster.h"
#include "Classes/net/ZqApiMission.h"
#include "Classes/net/ZqApiMob.h"
#include "Classes/net/ZqApiShop.h"
#include "Classes/net/ZqApiSkill.h"
#include "Classes/net/ZqResouce.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Widgets.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"

namespace {

using Call = void (*)(const ApiReply<>&);

constexpr int kSettleFrames = 11;
constexpr int kLoginBonusZ = 150;

constexpr std::array<Call, 9> kMasterCalls{
    ZqApiMaster::getMob,        ZqApiMaster::getMobSkill,   ZqApiMaster::getMobEvo,
    ZqApiMaster::getSkill,      ZqApiMaster::getItem,       ZqApiMaster::getQuest,
    ZqApiMaster::getQuestGroup, ZqApiMaster::getQuestEvent, ZqApiMaster::getGacha};

// The login is call 0 of the user data phase, so entry n of this table is call n + 1.
constexpr std::array<Call, 8> kCallsAfterLogin{ZqApiMob::getMob,   ZqApiMob::getSkill,      ZqApiMob::getUnit,
                                               ZqApiItem::getItem, ZqApiSkill::getSkill,    ZqApiFriend::getFriend,
                                               ZqApiShop::getItem, ZqApiMission::getMission};

constexpr std::array kListedFolders{Folder::Effects, Folder::Sounds, Folder::Backgrounds};
// beginFiles() creates these before the first download; the three listed folders are among them.
constexpr std::array kCreatedFolders{
    Folder::CreaturePictures, Folder::CreatureIcons, Folder::IconSheet, Folder::ItemIcons,    Folder::Effects,
    Folder::EffectImages,     Folder::Sounds,        Folder::Gachas,    Folder::EventBanners, Folder::Backgrounds};

struct Sheet {
    const char* texture;
    const char* frames;
};
constexpr std::array<Sheet, 4> kSheets{{{"003/001.pvr.ccz", "003/001.plist"},
                                        {"005/001.pvr.ccz", "005/001.plist"},
                                        {"101/001.pvr.ccz", "101/001.plist"},
                                        {"200/001.pvr.ccz", "200/001.plist"}}};

void adoptPatchVersion() {
    ZqData::getInstance()->patchVersion = ZqResouce::getInstance()->newPatchVersion;
    ZqData::getInstance()->saveWithParam();
}

}  // namespace

Scene* LoadingScene::createScene() {
    return Zq::createScene(create());
}

bool LoadingScene::init() {
    setContentSize(designSize());
    AnimationLibrary::add("006/ui_loading.ssbp");
    addSprite(this, "100/012.png", at::centre());
    return true;
}

void LoadingScene::onEnter() {
    Layer::onEnter();
    ZqNativeClass::setIdleTimerDisabled(true);
    statusLabel =
        addLabel(this, "読み込み開始...", {.size = 28, .color = {250, 240, 200}, .outline = {{90, 80, 20, 250}, 2}},
                 at::centre(0, 400).z(10));
    addNode(this, AnimationPlayer::create("ui_loading", "ui_loading/anime_1", AnimationPlayer::Repeat::Forever),
            at::centre(0, -300).z(5))
        ->setColor({255, 250, 235});
    // The counter still has its initial 0 here, which Settle relies on.
    step = LoadingStep::Settle;
    scheduleUpdate();
}

void LoadingScene::onExit() {
    ZqNativeClass::setIdleTimerDisabled(false);
    TextureCache::removeAllTextures();
    AnimationLibrary::removeAll();
    Layer::onExit();
}

void LoadingScene::update(float /*seconds*/) {
    using enum LoadingStep;
    switch (step) {
        // Waiting is left through a callback. After Idle nothing more happens until the error
        // alert changes the scene.
        case Idle:
        case Waiting: return;
        case Settle:
            // Frames 1 to 11 see the counter at 0 to 10; the twelfth sees 11 and moves on. That
            // leaves the counter at 12, so the next step has to go through beginPhase().
            if (stepCounter++ == kSettleFrames) step = BeginMasters;
            return;
        case BeginMasters: ZqResouce::releaseAll(); return beginPhase("データ取得開始", Masters);
        case Masters: return fetchMaster();
        case FileLists: return fetchFileList();
        case BeginFiles: return beginFiles();
        case Files: return download("データダウンロード中...", PatchList);
        case PatchList: return fetchPatchList();
        case PatchFiles: return download("パッチダウンロード中...", BeginUserData);
        case BeginUserData: ZqDataStore::getInstance()->restore(); return beginPhase("ユーザデータ取得開始", UserData);
        case UserData: return fetchUserData();
        case BeginSheets: return beginPhase("リソース準備開始", Sheets);
        case Sheets: return loadSheet();
        case LoginBonus: return showLoginBonus();
        case EnterHub: return enterHub();
        case Error: return showError();
    }
}

// Besides countCall(), this is where the counter is reset. download() leaves it at the total and
// relies on the step after it to come through here.
void LoadingScene::beginPhase(const std::string& label, LoadingStep next) {
    statusLabel->setString(label);
    stepCounter = 0;
    step = next;
}

std::optional<int> LoadingScene::countCall(const char* label, int total, LoadingStep next) {
    statusLabel->setString(fmt::format("{}\n({}/{})", label, stepCounter, total));
    // With 9 calls this gives 0 to 8 on nine visits. The tenth shows (9/9), resets the counter and
    // gives nothing, and the caller must then make no call.
    if (stepCounter < total) return stepCounter++;
    stepCounter = 0;
    step = next;
    return std::nullopt;
}

ApiReply<> LoadingScene::waitFor(LoadingStep next) {
    // Set before the request goes out, so that a reply that comes at once is not overwritten by
    // Waiting.
    step = LoadingStep::Waiting;
    return whileAlive(this, [this, next](ApiStatus status) { step = status.ok() ? next : LoadingStep::Error; });
}

void LoadingScene::fetchMaster() {
    if (const auto call = countCall("データ取得開始", kMasterCalls.size(), LoadingStep::FileLists)) {
        // `step` is read before waitFor() changes it, so a good reply comes back to this phase for
        // the next call.
        kMasterCalls[*call](waitFor(step));
    }
}

void LoadingScene::fetchFileList() {
    if (const auto call = countCall("更新情報取得中", kListedFolders.size(), LoadingStep::BeginFiles)) {
        ZqResouce::checkList(kListedFolders[*call], waitFor(step), false);
    }
}

void LoadingScene::beginFiles() {
    beginPhase("リソース取得開始", LoadingStep::Files);
    for (const char* folder : kCreatedFolders) ZqResouce::createDirectory(folder);
}

void LoadingScene::download(const char* label, LoadingStep next) {
    // The counter is an index into this queue, so the queue must stay as it is until the phase is
    // over.
    const int total = static_cast<int>(ZqResouce::getInstance()->downloadQueue.size());
    // With nothing to fetch the phase is skipped without a request.
    if (total == 0) {
        step = next;
        return;
    }
    // Cut to a whole number: 3 of 8 files give 37%.
    const int percent = static_cast<int>(static_cast<float>(stepCounter) / static_cast<float>(total) * 100);
    statusLabel->setString(fmt::format("{}\n{}%\n({}/{})", label, percent, stepCounter, total));

    const LoadingStep phase = std::exchange(step, LoadingStep::Waiting);
    const auto onDownloaded = [=, this](ApiStatus status) {
        // A file that the server does not have counts as done, so a missing file does not stop the
        // loading.
        if (!status.ok() && status != ApiStatus::NotFound) {
            step = LoadingStep::Error;
            return;
        }
        // With 3 files the replies take the counter to 1, 2 and 3: the first two return to this
        // phase for another file, the third goes on to `next`.
        step = ++stepCounter < total ? phase : next;
        // Only now: a patch that is cut short is then fetched again at the next start.
        if (step == next && phase == LoadingStep::PatchFiles) adoptPatchVersion();
    };
    ZqResouce::getInstance()->download(stepCounter, whileAlive(this, onDownloaded));
}

void LoadingScene::fetchPatchList() {
    beginPhase("パッチ取得開始", LoadingStep::PatchFiles);
    // Drops the files of the phase before, so that PatchFiles counts and fetches the patch alone.
    ZqResouce::getInstance()->downloadQueue.clear();
    ZqResouce::getInstance()->newPatchVersion = 0;
    ZqResouce::checkPatch(waitFor(step));
}

void LoadingScene::fetchUserData() {
    // Nine calls: 0 is the login, 1 to 8 are entries 0 to 7 of the table.
    const auto call = countCall("ユーザデータ取得開始", 1 + kCallsAfterLogin.size(), LoadingStep::BeginSheets);
    if (!call) return;
    const ApiReply<> done = waitFor(step);
    if (*call > 0) return kCallsAfterLogin[*call - 1](done);
    ZqApiAuth::start(whileAlive(this, [this, done](ApiStatus status, const RefPtr<ZqObjBonus>& bonus) {
        // Kept before done() moves the step on, for showLoginBonus() to pass on later. It may be
        // null, which the layer takes as no reward.
        loginBonus = bonus;
        done(status);
    }));
}

void LoadingScene::loadSheet() {
    const auto call = countCall("リソース準備中", kSheets.size(), LoadingStep::LoginBonus);
    if (!call) return;
    const Sheet sheet = kSheets[*call];
    step = LoadingStep::Waiting;
    TextureCache::addImageAsync(sheet.texture, whileAlive(this, [this, sheet](Texture* texture) {
                                    // The frames need the loaded texture. A null texture skips
                                    // them and leads to the error, as does a frame list that
                                    // cannot be added.
                                    const bool added =
                                        texture && SpriteFrameCache::addSpriteFrames(sheet.frames, texture);
                                    step = added ? LoadingStep::Sheets : LoadingStep::Error;
                                }));
}

void LoadingScene::showLoginBonus() {
    step = LoadingStep::Waiting;  // First: without a bonus the layer calls back as it is added.
    ZqSound::stopBGM();
    LoginBonusLayer* layer = LoginBonusLayer::create();
    // The bonus and the callback have to be in place before addChild(), because the layer's
    // onEnter() uses both.
    layer->setBonus(loginBonus);
    layer->doneCallback = [this] { step = LoadingStep::EnterHub; };
    addChild(layer, kLoginBonusZ);
}

void LoadingScene::enterHub() {
    // Keeps updates that still arrive during the change of scene from starting it again.
    step = LoadingStep::Waiting;
    ZqSound::fadeOutBGM(0.5f);
    Director::getInstance()->replaceScene(MainScene::createScene(), 0.5);
}

void LoadingScene::showError() {
    // Without this the next frame would put up a second alert.
    step = LoadingStep::Idle;
    AlertView::tell(this, "エラー発生", "タイトルに戻ります。",
                    [] { Director::getInstance()->replaceScene(TitleScene::createScene(), 0.2); });
}
