/*
 * Runs the game client inside the fuzzing process, with a function in place of the network. The
 * constructor starts the platform and logs in against world, recording the replies by path and
 * copying the master tables. From then on reset can rebuild a logged-in client from those copies
 * without asking world again. Time moves only as run steps the director, which is also how replies
 * and fights make progress.
 */
#include "tests/fuzz/harness/Device.h"

#include "Classes/battle/BattleScene.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqHooks.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/net/ZqApiItem.h"
#include "Classes/net/ZqApiMaster.h"
#include "Classes/net/ZqApiMob.h"
#include "Classes/net/ZqApiSkill.h"
#include "Classes/net/ZqResouce.h"
#include "common/Envelope.h"
#include "common/Paths.h"
#include "common/Wire.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "tests/fuzz/harness/FuzzTarget.h"
#include "tests/fuzz/harness/Network.h"

namespace {
// True from the platform's start in the constructor until the destructor begins. While it is
// false, the two wrappers below pass their calls on.
bool keepsPictures = false;
}

// Every battle empties the caches, and decoding its pictures again would take far longer than the battle. The linker
// sends those two calls here.
extern "C" {
void __real__ZN6engine12TextureCache17removeAllTexturesEv();
// The name must match the mangled C++ symbol exactly, lengths included (6engine, 12TextureCache),
// so a renamed namespace, class or method needs a new name here too.
void __wrap__ZN6engine12TextureCache17removeAllTexturesEv() {
    if (!keepsPictures) __real__ZN6engine12TextureCache17removeAllTexturesEv();
}
void __real__ZN6engine16AnimationLibrary9removeAllEv();
void __wrap__ZN6engine16AnimationLibrary9removeAllEv() {
    if (!keepsPictures) __real__ZN6engine16AnimationLibrary9removeAllEv();
}
}

namespace fuzz {
namespace {

using common::Settings;

constexpr int kDeviceTime = 1894158000;
constexpr double kFrameSeconds = 0.25;
// At 0.25 seconds a frame, a fight covers 80 * 0.25 = 20 seconds of game time.
constexpr int kFightFrames = 80;

void startPlatform(const TempDirectory& directory) {
    // SDL reads this when it opens its audio, so it comes before the rest of the platform.
    setenv("SDL_AUDIODRIVER", "none", 1);
    engine::log::setLevel(engine::log::Level::Error);
    Settings::setCurrent(Settings::load(common::sourceDirectory() / "config/settings.json"));
    Files::setRoots(common::buildDirectory() / "package", directory.path());
    Files::setSearchPaths({"images", common::buildDirectory() / "resources"});
    Clock::useSteppedTime(kDeviceTime);
    MainThread::startUp();
    TextureCache::setKey(Settings::current().textureKey);
    for (const char* sheet : {"003/001.plist", "005/001.plist", "100/001.plist", "101/001.plist", "200/001.plist"}) {
        expect(SpriteFrameCache::addSpriteFrames(sheet), "the assets are built");
    }
}

}  // namespace

Device::Device() {
    startPlatform(directory_);
    keepsPictures = true;
    ZqHooks::get().showAlert = [](const auto&, const auto&, const ZqHooks::Action& close) {
        // Posted rather than called, so that the close action does not run inside the code that
        // raised the alert.
        if (close) MainThread::post(close);
    };
    network::onPost = [this](const std::string& url, const std::string& body) { return answer(url, body); };

    server_ = [this](const std::string& path, const std::string& request) {
        // A path asked for twice keeps its latest reply, and that is the one reset plays back.
        return loginReplies_[path] = world.post(path, request);
    };
    ZqData::getInstance()->sessionToken = "hero";
    for (auto* table :
         {ZqApiMaster::getMob, ZqApiMaster::getMobSkill, ZqApiMaster::getMobEvo, ZqApiMaster::getSkill,
          ZqApiMaster::getItem, ZqApiMaster::getQuest, ZqApiMaster::getQuestGroup, ZqApiMaster::getGacha}) {
        table({});
    }
    logIn();
    tables_ = *ZqMaster::getInstance();
    expect(ZqData::getInstance()->getSelectedUnitMob() && tables_.questTable, "the hero can log in");
}

Device::~Device() {
    // Cleared first, because the removals further down go through the wrappers, which would
    // otherwise keep everything.
    keepsPictures = false;
    forget();
    MainThread::shutDown();
    AnimationLibrary::removeAll();
    SpriteFrameCache::removeAllSpriteFrames();
    TextureCache::removeAllTextures();
    ZqHooks::get() = {};
}

std::string Device::answer(const std::string& url, const std::string& body) const {
    const Settings& settings = Settings::current();
    if (body.empty()) return common::sealEnvelope(settings, R"({"p":"localhost","t":"token"})");
    // What remains after the base address is the path, with which world is asked and the reply is
    // recorded. An empty body has been answered above, before the URL is looked at.
    const std::string path = url.substr(settings.apiBaseUrl.size());
    return common::encodeResponse(settings, server_(path, common::decodeRequest(settings, body)));
}

void Device::logIn() {
    ZqData& data = *ZqData::getInstance();
    data.sessionToken = "hero";
    data.patchVersion = INT_MAX - 1;
    ZqApiAuth::start({});
    for (auto* list :
         {ZqApiMob::getMob, ZqApiMob::getSkill, ZqApiMob::getUnit, ZqApiItem::getItem, ZqApiSkill::getSkill}) {
        list({});
    }
    // Lets the replies come in before the lines below rely on them. On the first login that
    // includes questTable, which the constructor has only just requested.
    run();
    ZqDataStore::getInstance()->setData(ZqDataStore::kTutorialStep, TutorialNo::Done, false);
    data.selectedQuest = ZqMaster::getInstance()->questTable->at(1);
}

// The main thread is started again after its queue is dropped, so the device can log in once more.
// The pool is drained last, to take what the earlier steps released into it.
void Device::forget() {
    Director::getInstance()->end();
    // That drops whatever is still posted.
    MainThread::shutDown();
    MainThread::startUp();
    Zq::shutDown();
    ZqResouce::releaseAll();
    drainAutoreleasePool();
}

void Device::reset() {
    forget();
    Files::removeDirectory(directory_.path());
    Files::createDirectory(directory_.path());
    Random::seed(1);
    *ZqMaster::getInstance() = tables_;
    // Only recorded paths have an answer here, so a request newly added to logIn must also be made
    // during the constructor's login, or at() throws.
    server_ = [this](const std::string& path, const std::string&) { return loginReplies_.at(path); };
    logIn();
    // After the login each request gets this same reply, whatever its path or content.
    server_ = [](const std::string&, const std::string&) { return R"({"ss":{},"stat":200})"; };
}

void Device::run(int frames) {
    // Each frame finds the results of the saves made before it, so that a replay takes the same road.
    for (; frames > 0; --frames) {
        Files::waitForSaves();
        Director::getInstance()->step(kFrameSeconds);
    }
}

BattleScene* Device::battleIn(Scene* scene) {
    return scene ? dynamic_cast<BattleScene*>(scene->getChildByTag(1)) : nullptr;
}

// The scene must be one in which battleIn finds a battle. Auto mode is switched on before the
// scene is shown, so it already holds in the first frame.
void Device::fight(Scene* scene) {
    battleIn(scene)->setAutoMode(true);
    Director::getInstance()->replaceScene(scene);
    run(kFightFrames);
}

}  // namespace fuzz
