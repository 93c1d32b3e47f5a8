/*
 * Gives both gacha screens their setup, banner, draw display and exit. init prepares the
 * cut-scene's sheet ahead of time, addBanner places the tappable picture, and showDraw turns a
 * reply into the modal cut-scene.
 */
#include "Classes/shop/gacha/GachaScreen.h"

#include "Classes/model/ContentFolders.h"
#include "Classes/shop/gacha/ActionGachaLayer.h"
#include "Classes/ui/Motions.h"
#include "platform/core/Files.h"
#include "platform/render/TextureCache.h"

bool GachaScreen::init() {
    screenId = ScreenId::Gacha;
    // The cut-scene's sheet is large: decoded only when the draw opens, it would hold up several frames.
    SpriteFrameCache::prepare({ActionGachaLayer::kSheet});
    return MainLayers::init();
}

void GachaScreen::onExitTrasition(Callback done) {
    // Finds by tag what the subclass put there, a swipe view or a single banner.
    slideOut(getChildByTag(kShowcase), 0.1f, {100, 0});
    MainLayers::onExitTrasition(std::move(done), 0.15f);
}

void GachaScreen::addBanner(Node* parent, const ZqMstGacha& gacha, const std::string& pageId, const Place& place) {
    std::string picture = gacha.getImagePath();
    if (!Files::exists(picture)) picture = Folder::picture(Folder::Gachas, "0");
    // pageId is copied into the callback, since the tap comes after this call has returned.
    SpriteMenu* banner = SpriteMenu::create(picture, guarded(Se::Select, [this, pageId] { showWebPage(pageId); }));
    if (banner) addNode(parent, banner->setSwallowTouch(false), place);
}

void GachaScreen::showDraw(RecordList<ZqObjMob> drawn, ZqMstGacha* gacha) {
    if (drawn) pushModal(ActionGachaLayer::create(std::move(*drawn), gacha), z::CutScene);
}
