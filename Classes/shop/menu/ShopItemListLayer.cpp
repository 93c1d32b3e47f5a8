/*
 * Lists the shop entries on offer and sells them, in one of two modes: for premium currency or for
 * friend points. Both modes read the same shopItems list, and isListed() picks what belongs to the
 * current one. A tap leads to _startShopBuy(), which checks the funds and asks for confirmation,
 * and then to buy(), which sends the request. A successful reply rebuilds the rows, so that the
 * balance and the daily counts are read afresh.
 */
#include "Classes/shop/menu/ShopItemListLayer.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiShop.h"
#include "Classes/shop/friends/FriendMenuLayer.h"
#include "Classes/shop/menu/ShopMenuLayer.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/DropIcon.h"

namespace {

int boughtToday(const ZqObjShop& entry) {
    return ZqDataStore::getInstance()->getData(entry.dailyCounterKey());
}

void addOfferMarks(Node* row, const ZqObjShop& entry) {
    if (entry.limited > 0) {
        Label* badge =
            addLabel(row, "期間\n限定", {.size = 40, .outline = {{255, 50, 50, 255}, 4}}, at::centre(-95, 0, 1).z(13));
        pulse(badge, 100, 1.5f, 1);
    }
    // A limit of zero stands for no daily limit, so the row gets no counter.
    if (entry.dailyLimit > 0) {
        addLabel(row, fmt::format("1日購入制限 {}/{}", boughtToday(entry), entry.dailyLimit),
                 {.size = 30, .align = Align::Right, .color = {250, 240, 200}, .outline = {{90, 80, 20, 250}, 3}},
                 at::top(-80, -11, 1).z(12));
    }
}

}  // namespace

ShopItemListLayer* ShopItemListLayer::create(kMode mode) {
    auto* layer = createNode<ShopItemListLayer>();
    // The mode is set after the node has been created, so code that runs during creation still
    // sees kPurchase. Whatever depends on the mode has to wait until onEnterTrasition().
    layer->mode_ = mode;
    return layer;
}

void ShopItemListLayer::onEnterTrasition(Callback done) {
    addTitle(title());
    isExchange() ? addBackButtonTo<FriendMenuLayer>() : addBackButtonTo<ShopMenuLayer>();
    addScrollView();
    reloadScrollView();
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}

// A reward whose master row is missing is tried as the next kind, down to gold.
std::string ShopItemListLayer::_getDropName(const ZqObjDrop& reward) {
    const ZqMaster& master = *ZqMaster::getInstance();
    const auto counted = [&](const std::string& name) { return fmt::format("{}  {}個", name, reward.amount); };
    // isCreature() takes precedence over the stored kind, and the same id is tried in each table.
    // A creature reward with id 7 and amount 50 reads as level 50; without a creature row it is
    // looked up as item 7, then as skill 7, and at last reads "50 G".
    switch (reward.isCreature() ? DropKind::Creature : reward.kind) {
        case DropKind::Creature:
            if (auto* mob = master.getMobWithMID(reward.id)) return fmt::format("Lv.{}  {}", reward.amount, mob->name);
            [[fallthrough]];
        case DropKind::Item:
            if (auto* item = master.getItemWithIID(reward.id)) return counted(item->name);
            [[fallthrough]];
        case DropKind::Skill:
            if (auto* skill = master.getSkillWithSID(reward.id)) return counted(skill->name);
            [[fallthrough]];
        case DropKind::Gold: return Zq::toMoney(reward.amount) + " G";
        case DropKind::Premium: return counted("voz");
        default: return {};
    }
}

void ShopItemListLayer::reloadScrollView() {
    if (isExchange()) reloadPointPanel();
    // A copy of the list, so the filter below removes nothing from the shared data.
    RefVector<ZqObjShop> entries = orEmpty(ZqData::getInstance()->shopItems);
    std::erase_if(entries, [this](const ZqObjShop* entry) { return !isListed(*entry); });
    // Counted after the filter, so the rows have no gaps and the list is no longer than what it
    // shows.
    resetRows(std::ssize(entries));
    for (int index = 0; ZqObjShop * entry : entries) _addRow(entry, index++);
}

void ShopItemListLayer::reloadPointPanel() {
    // The panel sits on the screen and not among the rows, so without this each reload would stack
    // another panel on the last.
    if (pointPanel_) pointPanel_->removeFromParent();
    pointPanel_ = addPanel(this, "100/301.png", {235, 50},
                           at::top(-10, -45, 1).z(z::CornerButton).tag(kAutoFadeTag).anchor(1, 1));
    fadeIn(pointPanel_);
    addLabel(pointPanel_, "フレンドポイント",
             {.size = 23, .color = {250, 240, 200}, .outline = {{100, 90, 10, 255}, 4}}, at::top().z(10));
    addLabel(pointPanel_, Zq::toMoney(ZqData::getInstance()->user->friendPoints) + " FP",
             {.size = 22, .align = Align::Right}, at::centre(-15, -5, 1).z(13));
}

bool ShopItemListLayer::isListed(const ZqObjShop& entry) const {
    // The reward test protects _addRow() and _startShopBuy(), which dereference it unchecked. The
    // end time is inclusive: an entry that ends at 1000 is listed at 1000 and gone at 1001.
    return entry.reward && entry.endTime >= Zq::getTimerNow() && entry.costsFriendPoints() == isExchange();
}

void ShopItemListLayer::_addRow(ZqObjShop* entry, int index) {
    // The row keeps a reference to its entry, so the tap does not depend on the shared list still
    // holding it.
    SpriteMenu* row = addRowButton("101.121.png", index,
                                   guarded(Se::Select, [this, entry = RefPtr(entry)] { _startShopBuy(entry); }));
    cascadeLook(addNode(row, DropIcon::makeIcon(entry->reward), at::centre(78, 0, 0).z(13)));
    addLabel(row, _getDropName(*entry->reward), {.size = 30, .align = Align::Left, .outline = {{50, 50, 10, 255}, 4}},
             at::centre(-150, 5).z(13));
    addLabel(row,
             isExchange() ? fmt::format("必要 - {}FP", entry->price) : fmt::format("必要 - voz {}個", entry->price),
             {.size = 23}, at::bottom(0, 24).z(13));
    addOfferMarks(row, *entry);
}

void ShopItemListLayer::_startShopBuy(ZqObjShop* entry) {
    const ZqObjUser& user = *ZqData::getInstance()->user;
    const int funds = isExchange() ? user.friendPoints : user.premium;
    // Funds equal to the price are enough. Past this point the remainder shown in the question
    // cannot be negative: 500 with a price of 120 reads "500 >> 380".
    if (funds < entry->price) return refuse(title(), fmt::format("{} が不足しています。", isExchange() ? "FP" : "voz"));
    // With a limit of 3, a count of 2 still lets a purchase through and a count of 3 is refused.
    if (!isExchange() && entry->dailyLimit > 0 && boughtToday(*entry) >= entry->dailyLimit) {
        return refuse(title(), fmt::format("本日はこのアイテムを\n購入できません。\n\n1 日に購入できる個数\n{} 個",
                                           entry->dailyLimit));
    }
    const std::string price =
        isExchange() ? fmt::format(" {} FP", entry->price) : fmt::format("voz {}個", entry->price);
    ask(title(),
        fmt::format("- 入手 -\n{}\n\n- 必要 -\n{}\n（{} >> {}）\n\n{}しますか？", _getDropName(*entry->reward), price,
                    funds, funds - entry->price, title()),
        [this, entry = RefPtr(entry)] { buy(entry); });
}

void ShopItemListLayer::buy(const ZqObjShop* entry) {
    if (busy) return;
    if (isExchange()) ZqDataStore::getInstance()->raise(ZqDataStore::kFriendPointUseCount);
    // Takes the id by value, because the entry is a plain pointer that may be gone when the reply
    // arrives.
    const auto onReply = [this, entryId = entry->id.getInt()](ApiStatus status) {
        if (!status.ok()) return;
        ZqSound::playSE(Se::Purchase);
        tell(title(), "正常に完了しました！");
        scene->updateHeader();
        reloadScrollView();
        ZqNativeClass::setLogEventValue("buy_item", entryId);
    };
    ZqApiShop::buy(entry, underLoading(onReply));
}
