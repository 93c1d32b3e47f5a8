/*
 * Builds one gacha's banner and draw buttons and takes a tap through to the draw. startGacha
 * collects the cost lines, the screen asks the question, and agreeing sends the request, whose
 * reply refreshes the header and opens the cut-scene. The page relies on its screen for guards,
 * dialogs and loading, so it builds nothing without one.
 */
#include "Classes/shop/gacha/GachaSubLayer.h"

#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/net/ZqApiShop.h"
#include "Classes/shop/gacha/GachaLayer.h"
#include "Classes/shop/store/PointListLayer.h"
#include "Classes/ui/MainScene.h"
#include "common/Prices.h"

namespace {

// Writes the cost, then the balance before and after: a need of 5 with 8 held gives 5, then 8 >>
// 3. Callers call it only when have covers need, so the remainder is not negative.
std::string costLines(const std::string& name, int need, int have) {
    return fmt::format("{} {}個\n（{}個 >> {}個）\n", name, need, have, have - need);
}

}  // namespace

void GachaSubLayer::onEnter() {
    Layer::onEnter();
    if (!screen_) return;
    setContentSize(screen_->getContentSize());
    setCascadeOpacityEnabled(true);
    screen_->addBanner(this, *gacha_, gacha_->pageId, at::centre().z(1));
    addDrawButtons();
}

void GachaSubLayer::addDrawButtons() {
    const auto start = [this](int count) { return screen_->guarded(Se::Decide, [this, count] { startGacha(count); }); };
    constexpr float kSize = GachaLayer::kCaptionSize;
    // A gacha with a price gets both buttons even if it also takes tickets; one with tickets alone
    // gets the single draw, and one with neither gets no button.
    if (gacha_->price > 0) {
        addBlueButton(this, "1回ガチャ", start(1), at::centre(-180, -300).z(10), kSize);
        addRedButton(this, "11連ガチャ", start(common::kMultiDrawPaid), at::centre(180, -300).z(10), kSize);
    } else if (gacha_->ticketItemId > 0) {
        addBlueButton(this, "ガチャ開始", start(1), at::centre(0, -300).z(10), kSize);
    }
}

void GachaSubLayer::startGacha(int count) {
    // Premium comes first, so a player short of both premium and tickets hears of the premium
    // alone.
    const auto premium = billPremium(count);
    if (!premium) return;
    const auto tickets = billTickets(count);
    if (!tickets) return;
    screen_->ask(GachaLayer::kTitle, heading(count) + *premium + *tickets + "\nガチャを開始しますか？",
                 [this, count] { requestDraw(count); });
}

std::string GachaSubLayer::heading(int count) const {
    if (count < common::kMultiDrawPaid) return fmt::format("{}\n{} 回\n\n", gacha_->name, count);
    // The multi draw is charged as kMultiDrawPaid but announced as kMultiDrawGiven, with the free
    // draw named in the text.
    return fmt::format("{}\n{} 回\n\nガチャ 1 回分サービス！\n", gacha_->name, common::kMultiDrawGiven);
}

std::optional<std::string> GachaSubLayer::billPremium(int count) {
    if (gacha_->price <= 0) return "";
    const int need = gacha_->price.getInt() * count;
    const int have = ZqData::getInstance()->user->premium;
    if (have >= need) return costLines("voz", need, have);

    screen_->ask(GachaLayer::kTitle,
                 fmt::format("vozが不足してまします。\n（必要voz　{}個）\n\nショップから購入しますか？", need), [this] {
                     if (!screen_->busy) screen_->scene->nextLayer<PointListLayer>();
                 });
    return std::nullopt;
}

std::optional<std::string> GachaSubLayer::billTickets(int count) {
    if (gacha_->ticketItemId <= 0) return "";
    const ZqMstItem* ticket = ZqMaster::getInstance()->getItemWithIID(gacha_->ticketItemId);
    if (!ticket) return std::nullopt;
    // Two ids are in play: ticketItemId finds the master record through getItemWithIID, and that
    // record's own id then finds the player's stock.
    const ZqObjItem* owned = ZqData::getInstance()->getItemWithID(ticket->id);
    if (owned && owned->count >= count) return costLines(ticket->name, count, owned->count);

    screen_->tell(GachaLayer::kTitle,
                  fmt::format("このガチャをするには\n「{} {}個」\nが必要です。\n", ticket->name, count));
    return std::nullopt;
}

void GachaSubLayer::requestDraw(int count) {
    if (screen_->busy) return;
    ZqApiShop::startGacha(gacha_, count, screen_->underLoading([this](ApiStatus status, RecordList<ZqObjMob> drawn) {
        onGachaResult(status, std::move(drawn));
    }));
}

void GachaSubLayer::onGachaResult(ApiStatus status, RecordList<ZqObjMob> drawn) {
    if (!status.ok()) return;
    screen_->scene->updateHeader();
    screen_->showDraw(std::move(drawn), gacha_);
    ZqNativeClass::setLogEventValue("gacha_start", gacha_->id);
}
