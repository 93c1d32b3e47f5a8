#include "Classes/launch/GameApp.h"

#include "Classes/launch/SplashScene.h"
#include "Classes/launch/TitleScene.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqHooks.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/ZqTimer.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/shop/store/ZqPurchaseClass.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/Layout.h"
#include "Classes/ui/MainScene.h"
#include "common/Settings.h"
#include "common/StoreReceipt.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "platform/device/Activity.h"
#include "platform/device/Attribution.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"

namespace {

constexpr Size kDesignSize{750, 1334};
constexpr double kFrameSeconds = 1.0 / 60;
constexpr std::size_t kEffectBufferEntries = 1024;

void fillHooks() {
    ZqHooks& hooks = ZqHooks::get();
    hooks.createTitleScene = TitleScene::createScene;
    hooks.showAlert = [](const std::string& title, const std::string& message, ZqHooks::Action onClose) {
        AlertView::tell(Director::getInstance()->getRunningScene(), title, message, std::move(onClose));
    };
    hooks.showHubAlert = [](const std::string& title, const std::string& message, ZqHooks::Action onClose) {
        AlertView::tell(ZqData::getInstance()->hubScene, title, message, std::move(onClose));
    };
    hooks.updateHeader = &MainScene::updateHeader;
    hooks.startLoading = &MainScene::StartLoading;
    hooks.endLoading = &MainScene::EndLoading;
    hooks.checkAccount = [](const std::function<void(int)>& done) { ZqApiAuth::check(done, true); };
    hooks.finishPurchase = [](int status, const std::string& receipt, const std::string& signature) {
        ZqPurchaseClass::getInstance()->finish(ZqPurchaseClass::Status{status}, receipt, signature);
    };
    hooks.failPurchase = [](int status) {
        ZqPurchaseClass::getInstance()->finishError(ZqPurchaseClass::Status{status});
    };
}

SignedReceipt issueReceipt(const std::string& productId) {
    const std::string receipt = common::StoreReceipt::issue(productId, Zq::getTime()).toText();
    return {receipt, common::StoreReceipt::sign(receipt, common::Settings::current().storeReceiptKey)};
}

}  // namespace

bool GameApp::didFinishLaunching() {
    engine::log::debug("main: launching");
    const common::Settings& settings = common::Settings::current();
    Director::getInstance()->setAnimationInterval(kFrameSeconds);
    setupDesignSize();
    Files::setSearchPaths({"images", Zq::getResoucePath()});
    TextureCache::setKey(settings.textureKey);
    AnimationLibrary::createEffectBuffer(kEffectBufferEntries);
    Attribution::start(settings.attributionAppToken, Attribution::Environment::Production);

    fillHooks();
    Activity::setReceiptIssuer(issueReceipt);
    ZqNativeClass::registerNativeEntries();
    MainThread::atShutdown(Zq::shutDown);

    Director::getInstance()->runWithScene(SplashScene::createScene());
    return true;
}

void GameApp::setupDesignSize() {
    ZqData* data = ZqData::getInstance();
    data->designSize = kDesignSize;
    data->screenOffset = {0, 0};
    // The design keeps its full height on any window. A phone's frame is fixed, so lowering the design on a large one
    // gives its screens one layout for good; a window's first size is only where it happens to start.
    // A window narrower than the design keeps its bars above and below: the fixed height would cut off the sides of
    // every screen there, the ends of the menu bar among them (see ResolutionPolicy::FixedHeight).
    Director::getInstance()->setDesignResolution(data->designSize, ResolutionPolicy::FixedHeight);
    setScreenOffset();
}

void GameApp::setScreenOffset() {
    ZqData* data = ZqData::getInstance();
    const Size visible = Director::getInstance()->getVisibleSize();
    data->screenOffset = {(visible.width - data->designSize.width) / 2, visible.height - data->designSize.height};
}

void GameApp::didChangeVisibleSize() {
    setScreenOffset();
    for (Scene* scene : Director::getInstance()->getScenes()) Zq::fitScene(scene);
}

void GameApp::didEnterBackground() {
    Director::getInstance()->stopAnimation();
    ZqSound::pauseBackgroundMusic();
    ZqTimer::getInstance()->setBackgroundTime(Zq::getTime());
    Attribution::pause();
}

void GameApp::willEnterForeground() {
    Director::getInstance()->startAnimation();
    ZqSound::resumeBackgroundMusic();
    ZqTimer::getInstance()->onEnterForeground();
    Attribution::resume();
}
