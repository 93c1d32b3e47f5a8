/*
 * Shows the quest's names, counts up the experience, reports a new rank and lets the player open
 * the reward boxes. build() creates everything hidden and plays it as one sequence, which ends in
 * finishEntry(). From then on each tap opens the next box, and a tap after the last one leaves for
 * the creatures' page. openedBoxes_ tells which box is next, and gold is added to its tally as its
 * box opens. In the tutorial the guide ends the page instead of taps.
 */
#include "Classes/battle/result/ResultQuest.h"

#include <algorithm>

#include "Classes/battle/result/BattleResult.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/DropIcon.h"
#include "common/Settings.h"
#include "platform/render/TextureCache.h"

namespace {

constexpr const char* kClosedBox = "800.301.png";
constexpr const char* kOpenBox = "800.302.png";
constexpr int kBoxesInRow = 5;
constexpr int kLineZ = 25;

/// A rank that is reported to analytics, and what it opens, if anything.
struct RankGoal {
    int rank;
    const char* unlocks;
};
constexpr RankGoal kRankGoals[] = {
    {3, "・レベル上限解放\n・マーケットアイテム"},
    {5, "・ヴァルノト進化\n・アイテム出品\n・スキル作成"},
    {10, "・オーバークロック"},
    {30, nullptr},
};
// Reaching this rank is also sent to the attribution service.
constexpr int kAttributedRank = 10;

void announceRank(Node* scene, int rank) {
    // A rank outside the table, such as 4, does nothing. Rank 10 shows its message, is logged as
    // "rankup_10" and is sent for attribution, while rank 30 is only logged because it unlocks
    // nothing.
    const RankGoal* goal = std::ranges::find(kRankGoals, rank, &RankGoal::rank);
    if (goal == std::end(kRankGoals)) return;
    if (goal->unlocks) {
        AlertView::tell(scene, fmt::format("RANK {} 達成!", rank),
                        fmt::format("以下の機能が解放されました！\n\n{}", goal->unlocks));
    }
    ZqNativeClass::setLogEventValue(fmt::format("rankup_{}", rank), 0);
    if (rank == kAttributedRank) Zq::adjustEventTrack(common::Settings::current().attributionEvents.rank10, 0);
}

Action openLid() {
    std::vector<SpriteFrame> frames;
    for (const char* name : {kClosedBox, kOpenBox}) {
        // A picture that is not found is left out of the animation.
        if (const auto frame = SpriteFrameCache::requirePicture(name)) frames.push_back(*frame);
    }
    return act::animate(std::move(frames), 0.15);
}

}  // namespace

void ResultQuest::build() {
    const Action showHead = addHead("クエスト報酬");
    const auto addName = [this](const std::string& name, float size, int outline, float depth) {
        const TextStyle style{.size = size, .color = {250, 240, 200}, .outline = {{90, 80, 20, 250}, outline}};
        // The label is added now, hidden. The returned action fades it in when the sequence below
        // reaches it.
        return act::on(addText(name, style, at::top(0, -depth).z(30)), act::fadeIn(kFadeSeconds));
    };
    const Action showGroup = addName(result->getRoom()->groupName, 38, 4, 230);
    const Action showQuest = addName(result->getRoom()->questName, 36, 3, 280);
    const Action showExp = addTally("獲得経験値", 430, expLabel_);
    const Action showGold = addTally("獲得ゴールド", 510, goldLabel_);
    addBoxes();

    // countUpExp() starts an action of its own and returns at once, so the wait after it gives the
    // count time to run before the rank is checked. Without experience there is nothing to count
    // and the wait is short.
    runAction(act::seq(
        showHead, showGroup, showQuest, act::wait(0.2), showExp, [this] { countUpExp(); },
        act::wait(result->exp > 0 ? 1.8 : 0.3), [this] { checkRankUp(); }, showGold, act::wait(1),
        [this] { finishEntry(); }));
}

Label* ResultQuest::addText(const std::string& text, const TextStyle& style, const Place& place) {
    Label* label = addLabel(this, text, style, place.tag(kAutoFadeTag));
    label->setOpacity(0);
    return label;
}

// The label goes back through number, so that expLabel_ and goldLabel_ can be updated later. Both
// texts start 50 to the left of their final place and slide right as they fade in.
Action ResultQuest::addTally(const std::string& caption, float depth, Label*& number) {
    Label* words = addText(caption, {.size = 42, .align = Align::Left}, at::top(20, -depth, 0).z(kLineZ));
    number = addText("0", {.size = 30, .align = Align::Right, .numerals = true}, at::top(-120, -depth, 1).z(kLineZ));
    const Action slide = act::spawn(act::fadeIn(kFadeSeconds), act::easeOut(act::moveBy(kFadeSeconds, {50, 0})));
    return act::seq(act::on(words, slide), act::on(number, slide));
}

void ResultQuest::addBoxes() {
    for (ZqObjDrop* drop : result->getDrop()) {
        // Creatures get no box, as the next page shows them.
        if (drop->isCreature()) continue;
        // The place follows from the boxes added so far, so a skipped creature leaves no gap. Box
        // 6 falls in column 1 of row 1: x = 240 and y = -850.
        const auto column = static_cast<float>(boxes_.size() % kBoxesInRow);
        const auto row = static_cast<float>(boxes_.size() / kBoxesInRow);
        Sprite* box =
            addSprite(this, kClosedBox, at::top(100 + 140 * column, -700 - 150 * row, 0).z(50).tag(kAutoFadeTag));
        fadeIn(box, 0.3f);
        boxes_.push_back({box, drop});
    }
}

void ResultQuest::countUpExp() {
    constexpr int kSteps = 24;
    const auto exp = static_cast<float>(result->exp.getInt());
    if (exp > 0) ZqSound::playSE(Se::ExpCount);
    const auto count = [this, exp] {
        // With 120 experience each step adds 5, and min() keeps the extra step from passing 120.
        // With 10 it adds about 0.42, and the cast drops the fraction, so the label first shows 1
        // at the third step.
        shownExp_ = std::min(shownExp_ + exp / kSteps, exp);
        expLabel_->setString(std::to_string(static_cast<int>(shownExp_)));
    };
    // One more than the steps, so that rounding cannot leave the count short.
    runAction(act::repeat(act::seq(act::wait(0.01), count), kSteps + 1));
}

void ResultQuest::checkRankUp() {
    const int rank = ZqData::getInstance()->user->rank;
    // The user record must already hold the new rank, and oldRank the one from before the battle.
    if (rank <= result->oldRank) return;
    ZqSound::playSE(Se::LevelUp);
    const Place place = at::top(0, -350).z(kLineZ);
    Label* rankUp = addText(
        "RANK UP!", {.size = 40, .color = {255, 180, 180}, .outline = {kTitleOutline, 3}, .numerals = true}, place);
    Label* refill = addText("スタミナ全回復!", {.size = 36, .color = {180, 180, 255}}, place);
    const Action flash = act::seq(act::fadeIn(0.2), act::wait(0.4), act::fadeOut(0.2));
    // Both labels stand at the same place, so the second waits until the first has faded out.
    runAction(act::seq(act::on(rankUp, flash), act::wait(0.2), act::on(refill, flash)));
    // The message is put on the result layer rather than on this page, which removes itself when
    // it leaves.
    announceRank(result, rank);
}

void ResultQuest::finishEntry() {
    // In the tutorial the page stays busy, and leaves when the guide has spoken.
    if (Zq::getTutorialNo() <= TutorialNo::Fusion) {
        // As busy stays set, no box can be opened here, and the callback calls onExitTrasition()
        // directly.
        addChild(TutorialLayer::create(TutorialLayer::Result, [this] { onExitTrasition(); }), z::Tutorial);
    } else {
        busy = false;
    }
}

void ResultQuest::onTap() {
    busy = true;
    // openBox() clears busy itself once the lid is open. Three boxes thus take four taps: one for
    // each, and one to leave.
    if (openedBoxes_ < boxes_.size()) return openBox(boxes_[openedBoxes_]);
    onExitTrasition();
}

void ResultQuest::openBox(const Box& box) {
    // The box is captured by value, so the action does not depend on boxes_, which is cleared on
    // leaving.
    const Action burst = act::seq(
        act::scaleTo(0.1, 0.4f, 1.5f), [this, box] { showDrop(box); }, act::scaleTo(0.1, 1.3f, 0.8f),
        act::scaleTo(0.1, 1));
    const auto opened = [this] {
        ++openedBoxes_;
        busy = false;
    };
    // The box is squashed for 0.1 seconds, and then the jump, the lid and the burst run together
    // for 0.3. The drop springs out at 0.2, and at 0.4 the next box may be tapped, while this one
    // fades between 0.6 and 0.8.
    box.sprite->runAction(act::seq(act::scaleTo(0.1, 1.6f, 0.5f),
                                   act::spawn(act::jumpBy(0.3, {}, 30, 1), openLid(), burst), opened, act::wait(0.2),
                                   act::fadeOut(0.2)));
}

void ResultQuest::showDrop(const Box& box) {
    ZqSound::playSE(Se::ItemDrop);
    Sprite* icon = DropIcon::makeIcon(box.drop);
    // A drop without an icon shows nothing, but its box still opens and the page goes on.
    if (!icon) return;
    addChild(icon, 51, kAutoFadeTag)->setPosition(box.sprite->getPosition());
    icon->setOpacity(0);
    icon->setScale(1.6f, 0.4f);
    const Action spring = act::seq(act::scaleTo(0.15, 0.4f, 1.7f), act::scaleTo(0.15, 1));
    icon->runAction(
        act::seq(act::spawn(act::jumpBy(0.3, {}, 40, 1), act::fadeIn(0.3), spring), [this, drop = box.drop] {
            // Gold is counted only after its icon has landed. Other kinds change no tally.
            if (drop->kind == DropKind::Gold) addGold(drop->amount);
        }));
}

void ResultQuest::addGold(int amount) {
    // The sum grows at once, while the label reads it halfway through its animation. If two
    // amounts such as 100 and 50 come close together, the label still ends at 150.
    shownGold_ += amount;
    goldLabel_->runAction(act::seq(
        act::spawn(act::fadeOut(0.15), act::moveBy(0.15, {20, 0})),
        [this] { goldLabel_->setString(std::to_string(shownGold_)); },
        act::spawn(act::fadeIn(0.15), act::moveBy(0.15, {-20, 0}))));
}

void ResultQuest::onExitTrasition() {
    // The list is emptied before the page fades, so no pointer to a box sprite is kept while the
    // page is going.
    boxes_.clear();
    leave();
    result->startDrop();
}
