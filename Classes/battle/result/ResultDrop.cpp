/*
 * Lays the obtained creatures out as covered cards and turns over the next one at each tap.
 * build() brings in the head, then openDropVarnoth() deals the cards and clears busy. onTap() sets
 * busy again until the card has turned, and once no card is left it moves on to the guests. A
 * creature new to the player's history also opens its detail screen.
 */
#include "Classes/battle/result/ResultDrop.h"

#include "Classes/battle/result/BattleResult.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/MobIcon.h"

namespace {

constexpr int kCardsInRow = 5;
// Card i is found by these tags plus i.
constexpr int kFirstIconTag = 30;
// A hundred above the icon tags, so the two ranges stay apart for up to 100 cards.
constexpr int kFirstCoverTag = 130;
constexpr const char* kFlash = "100/100.png";

}  // namespace

void ResultDrop::build() {
    // With no creatures no card will turn, so the flash picture is not loaded.
    if (!result->getMob().empty()) flash_.emplace(std::vector<std::string>{kFlash});
    runAction(act::seq(addHead("獲得ヴァルノト"), [this] { openDropVarnoth(); }));
}

void ResultDrop::openDropVarnoth() {
    for (const ZqObjMob* creature : result->getMob()) addCard(creature);
    if (cards_.empty()) {
        addLabel(this, "獲得したヴァルノトはありません。", {.size = 33, .outline = {kTitleOutline, 1}},
                 at::top(0, -250).z(20).tag(kAutoFadeTag));
    }
    // With no cards the page is ready as well, and the first tap leaves it.
    busy = false;
}

void ResultDrop::addCard(const ZqObjMob* creature) {
    // The index is the creature's place in getMob(), and onTap() relies on that match. Card 7
    // falls in column 2 of row 1, so x = 80 + 290 = 370 and y = -350 - 150 = -500.
    const int index = static_cast<int>(cards_.size());
    const float x = 80 + 145 * static_cast<float>(index % kCardsInRow);
    const float y = -350 - 150 * static_cast<float>(index / kCardsInRow);
    Sprite* icon = addNode(this, MobIcon::makeIcon(creature), at::top(x, y, 0).z(10).tag(kFirstIconTag + index));
    // The icon stays hidden under its cover until turnOver() fades it in.
    icon->setOpacity(0);
    // A creature without a master record gets the cover of rarity 0.
    Sprite* cover = addNode(this, MobIcon::makeCover(creature->master ? creature->master->rarity.getInt() : 0),
                            at::top(x + 71.25f, y + 71.25f, 0).z(15).tag(kFirstCoverTag + index).anchor(1, 1));
    cover->setScale(kIconScale);
    fadeIn(cover);
    cards_.push_back({icon, cover});
}

void ResultDrop::onTap() {
    if (nextCard_ == cards_.size()) {
        // leave() only starts the fade, so this page is still alive while the next one is added.
        leave();
        return result->startFriend();
    }
    busy = true;
    turnOver(cards_[nextCard_], result->getMob()[nextCard_]);
    ++nextCard_;
}

void ResultDrop::turnOver(const Card& card, ZqObjMob* creature) {
    // The RefPtr keeps the creature alive until the action runs. busy is cleared only after
    // greet(), so a second tap cannot turn another card in the meantime.
    const auto turned = [this, creature = RefPtr(creature)] {
        greet(creature);
        busy = false;
    };
    // The cover removes itself at the end, so card.cover must not be used afterwards. nextCard_
    // only goes forward, which keeps to that.
    card.cover->runAction(
        act::seq(act::spawn(act::rotateBy(0.3, -90, 90), act::fadeOut(0.3), act::backOut(act::scaleTo(0.3, 1))), turned,
                 act::removeSelf()));
    ZqSound::playSE(Se::CreatureDrop);
    card.icon->runAction(
        act::seq(act::spawn(act::fadeIn(0.15), act::backOut(act::scaleTo(0.3, 1.1f))), act::scaleTo(0.1, kIconScale)));
    flashAt(card.icon->getPosition());
}

void ResultDrop::flashAt(Vec2 position) {
    // Its z of 11 puts the flash above the icons (10) and below the covers (15).
    Sprite* flash = addSprite(this, kFlash, at::bottom(position.x, position.y, 0).z(11));
    flash->setBlend(Zq::MakeBlendFunc());
    flash->setScale(0);
    flash->setOpacity(0);
    const Action glow = act::seq(act::spawn(act::scaleTo(0.2, 1), act::fadeIn(0.2)), act::fadeOut(0.3));
    // The turn of 0.5 seconds lasts as long as the glow, 0.2 in and 0.3 out, and the flash then
    // removes itself.
    flash->runAction(act::seq(act::spawn(act::rotateBy(0.5, 50), glow), act::removeSelf()));
}

void ResultDrop::greet(ZqObjMob* creature) {
    ZqData* data = ZqData::getInstance();
    if (data->checkMobHistory(creature->masterId)) return;
    MobStatusLayer* detail = MobStatusLayer::create(creature);
    detail->setDetail(false);
    detail->setNew(true);
    detail->showModalOn(this, z::Detail);
    // Recording the species here means that of two equal creatures in one result, only the first
    // opens the detail screen.
    data->addMobHistory(creature->masterId);
}
