/*
 * Offers one locally made gacha with no cost check: entering adds the tutorial to the scene, the
 * transition builds the banner and button, and a tap sends the request whose result opens the
 * cut-scene.
 */
#include "Classes/shop/gacha/GachaPreLayer.h"

#include "Classes/launch/TutorialLayer.h"
#include "Classes/net/ZqApiShop.h"
#include "Classes/ui/MainScene.h"

namespace {

constexpr const char* kTrialPage = "b08d553a9847ea814219b52c31de83b8";

}  // namespace

void GachaPreLayer::onEnter() {
    GachaScreen::onEnter();
    scene->addChild(TutorialLayer::create(TutorialLayer::Gacha2), z::Tutorial);
}

void GachaPreLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    // Held in a member because the button and the reply use it after this method has returned.
    trialGacha_ = ZqMstGacha::makePre();
    addBanner(this, *trialGacha_, kTrialPage, at::centre().z(kShowcase).tag(kShowcase));
    addBlueButton(this, trialGacha_->name, guarded(Se::Decide, [this] { requestDraw(); }),
                  at::centre(0, -300).z(kShowcase + 1), kCaptionSize);
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void GachaPreLayer::requestDraw() {
    ZqApiShop::PreGachaBegin(underLoading([this](ApiStatus status, RecordList<ZqObjMob> drawn) {
        if (status.ok()) showDraw(std::move(drawn), trialGacha_);
    }));
}
