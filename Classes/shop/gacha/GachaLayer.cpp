/*
 * Checks the account first and builds the pages only after the reply, so the title is up while the
 * rest waits. A failed check leads to the title scene instead. Each page is handed this screen,
 * whose guards, questions and requests it uses.
 */
#include "Classes/shop/gacha/GachaLayer.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/shop/gacha/GachaSubLayer.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/SwipeLight.h"
#include "Classes/ui/SwipeView.h"

void GachaLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    ZqApiAuth::check(underListLoading([this](ApiStatus status) { status.ok() ? makeSwipView() : Zq::goTitleScene(); }),
                     true);
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void GachaLayer::makeSwipView() {
    swipeView_ = addChild(SwipeView::create(), kShowcase, kShowcase);
    const auto& gachas = orEmpty(ZqMaster::getInstance()->gachaList);
    if (gachas.empty()) return;

    const int now = Zq::getTimerNow();
    int pageCount = 0;
    for (ZqMstGacha* gacha : gachas) {
        // A gacha that ends exactly now still gets a page. Skipped ones stay out of pageCount, so
        // the dots match the pages.
        if (gacha->endTime < now) continue;
        GachaSubLayer* page = GachaSubLayer::create();
        page->setParent(this);
        page->setGacha(gacha);
        swipeView_->addInnerLayer(page);
        ++pageCount;
    }
    fadeIn(swipeView_, 0.12f);
    swipeView_->setChangeIndexCallback([this](SwipeView*, int page) { pageDots_->setIndex(page); });
    pageDots_ = addNode(this, SwipeLight::create(pageCount, swipeView_->getIndex()),
                        at::bottom(0, 50).z(kShowcase + 1).tag(kAutoFadeTag));
}
