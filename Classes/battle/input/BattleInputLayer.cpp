/*
 * Builds the command panel for the present mode and turns a tap, an expired timer or auto mode
 * into one finished command. These routes meet in actionAttack, which locks the panel, clears it
 * and hands the attacker to the scene. The modes share one panel node: a change of mode throws the
 * old one away with its buttons and timers. The wait flag is separate from the mode and outlives
 * the panel, so it also blocks commands while nothing is shown. setMother has to come before the
 * layer is added, and an attacker must be known before an action starts.
 */
#include "Classes/battle/input/BattleInputLayer.h"

#include <array>

#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/actor/BattleEnemyLayer.h"
#include "Classes/battle/actor/MemberView.h"
#include "Classes/battle/coop/ZqSocket.h"
#include "Classes/battle/input/AutoModeSwitch.h"
#include "Classes/battle/input/BattleMobSelector.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/SwipeLight.h"
#include "Classes/ui/SwipeView.h"
#include "Classes/ui/icon/SkillIcon.h"
#include "Classes/ui/list/SkillDetailLayer.h"
#include "platform/scene/ProgressBar.h"

namespace {

constexpr int kPanelTag = 1;
constexpr int kCommandTag = 20;
constexpr float kCoopTurnSeconds = 7;

constexpr int kEmoteColumns = 4;
constexpr int kEmotesPerPage = 8;
// Whole division drops a remainder: 20 emotes would make 2 pages and leave the last 4 out.
constexpr int kEmotePages = MemberView::kEmoteCount / kEmotesPerPage;

/// The skills slide in from the corners.
struct SkillEntry {
    Vec2 start;
    Vec2 slide;
};
// Each entry holds a start and the way to travel. Slot 0 begins at (-340, 330) and comes to rest
// at (-270, 260). The table's size is also the limit on skills shown.
constexpr std::array<SkillEntry, 4> kSkillEntries{
    {{{-340, 330}, {70, -70}}, {{340, 330}, {-70, -70}}, {{-325, 20}, {70, 70}}, {{325, 20}, {-70, 70}}}};

}  // namespace

BattleInputLayer* BattleInputLayer::create() {
    return createNode<BattleInputLayer>();
}

bool BattleInputLayer::init() {
    setContentSize(designSize());
    return true;
}

void BattleInputLayer::onEnter() {
    Layer::onEnter();
    if (!mother) return;
    // Commands stay blocked until the scene lifts the wait.
    wait = true;
    // Leaves out 450 at the bottom and 100 at the top: on a design height of 1136 it covers y from
    // 450 to 1036.
    const Rect enemyArea{0, 450, designSize().width, designSize().height - 550};
    const auto guardsEnemies = [this, enemyArea](const Touch& touch) {
        // Outside action mode a touch in this area is taken here and goes no further; in action
        // mode it passes through to what lies below.
        return mode != Mode::Action && enemyArea.containsPoint(convertToNodeSpace(touch.location));
    };
    addTouchListener({.swallow = true, .began = guardsEnemies});
}

void BattleInputLayer::removePanel() {
    removeChildByTag(kPanelTag);
    panel_ = nullptr;
    // These are plain pointers to buttons the panel owns, so they must be forgotten together with
    // it, or setWaitEmo would touch freed nodes.
    emoteButtons_.clear();
}

void BattleInputLayer::makePanel() {
    removePanel();
    panel_ = addChild(Layer::create(), 1, kPanelTag);
    panel_->setContentSize(getContentSize());
    panel_->setCascadeColorEnabled(true);
}

void BattleInputLayer::setWait(bool waiting) {
    wait = waiting;
    // Without a panel only the flag changes. A panel made later starts white with its buttons
    // enabled, whatever the flag says.
    if (!panel_) return;
    setWaitEmo(waiting);
    panel_->setColor(waiting ? Color{150, 150, 150} : kWhite);
}

void BattleInputLayer::setWaitEmo(bool waiting) {
    for (SpriteMenu* button : emoteButtons_) button->setEnable(!waiting, false);
}

void BattleInputLayer::setModeClear() {
    removePanel();
    mother->removeChildByTag(BattleTag::CommandPopUp);
    mode = Mode::Clear;
    // The auto switch belongs to solo battles, and appears once the tutorial is done.
    if (!mother->isCoop() && Zq::getTutorialNo() >= TutorialNo::Done) setModeAuto();
}

void BattleInputLayer::setModeAuto() {
    makePanel();
    const AutoModeSwitch::Layout layout{.captionY = 80, .buttonX = 120, .buttonScale = 0.6f};
    addNode(panel_, createNode<AutoModeSwitch>(mother, layout), at::bottom(0, 100).z(30));
}

// Marks the enemy aimed at, then either schedules the automatic attack or builds the buttons. Auto
// mode counts in solo battles alone; in co-op the buttons come up even if it is on.
void BattleInputLayer::setModeAction() {
    removePanel();
    mode = Mode::Action;
    nowAttacker = mother->getAttacker();
    if (EnemyView* target = mother->getEnemyLayer()->viewOf(getAutoTarget(nowAttacker))) target->targetMe();
    if (!mother->isCoop() && mother->isAutoMode()) {
        // Returns without a panel, so during the 0.2 seconds of delay there is no button that
        // could give a second command.
        Zq::SetTimeOut(this, 0.2f, [this] { startAutoAttack(); });
        return;
    }
    makePanel();
    if (mother->isCoop()) addTurnTimer();
    addAttackButton();
    // Skills past the fourth get no button, and a member with fewer leaves the last corners empty.
    const std::size_t shown = std::min(nowAttacker->skills.size(), kSkillEntries.size());
    for (std::size_t slot = 0; slot < shown; ++slot) addSkillButton(nowAttacker->skills[slot], static_cast<int>(slot));
}

ZqObjEnemy* BattleInputLayer::getAutoTarget(ZqObjMember* member) const {
    return mother->getField().getAutoTarget(*member);
}

void BattleInputLayer::startAutoAttack() {
    nowAttacker->targetMember = nullptr;
    actionAttack(mother->getField().chooseAutoSkill(*nowAttacker));
}

void BattleInputLayer::addTurnTimer() {
    Sprite* frame = addSprite(panel_, "800.130.png", at::bottom(0, 365).z(25).tag(25));
    auto* bar = addNode(frame, ProgressBar::create("800.131.png", ProgressBar::Type::Bar), at::centre(15, -5));
    bar->setPercentage(100);
    // The countdown runs on the bar inside the panel. Giving a command removes the panel, which
    // ends the countdown before onTimeUp can fire.
    bar->runAction(act::seq(act::progressTo(kCoopTurnSeconds, 0), [this] { onTimeUp(); }));
}

// A guest sends nothing: the host plays the turn once its own, longer wait is over.
void BattleInputLayer::onTimeUp() {
    setWait(true);
    // This also closes an open choice of ally, so a late answer cannot add a second command to
    // this turn.
    setModeClear();
    hideTargetMarker();
    nowAttacker->targetMember = nullptr;
    if (mother->isHost()) actionAttack(nowAttacker->normalSkill);
}

bool BattleInputLayer::beginCommand(int sound) {
    if (wait) return false;
    ZqSound::playSE(sound);
    nowAttacker->targetMember = nullptr;
    return true;
}

void BattleInputLayer::addAttackButton() {
    const auto attack = [this] {
        if (beginCommand(Se::Select)) actionAttack(nowAttacker->normalSkill);
    };
    SpriteMenu* button = addButton(panel_, "800.010.png", attack, at::bottom(0, 150).z(kCommandTag).tag(kCommandTag));
    button->setOpacity(0);
    button->runActionSafe(act::easeOut(act::fadeIn(0.4)));
    if (nowAttacker->specialSkill) addSpecialGauge(button);
}

void BattleInputLayer::addSpecialGauge(SpriteMenu* button) {
    auto* gauge = addNode(button, ProgressBar::create("800.011.png", ProgressBar::Type::Radial), at::centre());
    gauge->setPercentage(nowAttacker->getSpecPercent());
    // Below 100 percent the gauge is only a display. At 100 the long tap is bound to the special,
    // while a short tap still makes the normal attack.
    if (nowAttacker->getSpecPercent() < 100) return;
    pulse(gauge, 80, 1, 1.3f);
    addLabel(gauge, "ボタン長押しで\nスペシャル発動！", {.size = 30, .outline = {{170, 180, 245, 200}, 4}},
             at::top(0, -40));
    button->setLongTapCallback([this](SpriteMenu*) {
        if (beginCommand(Se::Decide)) actionAttack(nowAttacker->specialSkill);
    });
}

void BattleInputLayer::addSkillButton(ZqObjMobSkill* skill, int slot) {
    const auto& [start, slide] = kSkillEntries[slot];
    SpriteMenu* icon = SkillIcon::makeIcon(
        skill, [this, skill] { useSkill(skill); }, SkillIconOption::Name | SkillIconOption::SpCost);
    addNode(panel_, icon, at::bottom(start.x, start.y).z(kCommandTag).tag(kCommandTag + slot));
    icon->setLongTapCallback([this, skill](SpriteMenu*) { showSkillDetail(skill); });
    icon->setScale(1);
    icon->setOpacity(0);
    const Action entry = act::spawn(act::backOut(act::moveBy(0.4, slide)), act::fadeIn(0.3));
    // SP equal to the cost is enough: 30 SP pay for a skill that costs 30.
    if (nowAttacker->sp >= skill->getSpCost()) return icon->runActionSafe(entry);
    // Disabling comes before the entry action, because it would stop a fade already running.
    icon->setEnable(false);
    icon->runAction(entry);
}

void BattleInputLayer::useSkill(ZqObjMobSkill* skill) {
    // SP is tested first, so a skill that cannot be paid for makes no sound and leaves the chosen
    // ally as it was.
    if (nowAttacker->sp < skill->getSpCost() || !beginCommand(Se::Select)) return;
    const ZqMstSkillValue* row = skill->master ? skill->master->mainValue.get() : nullptr;
    // Only a skill for one ally needs a further question. One without master data or a value row
    // counts as needing none and goes out at once.
    if (!row || row->target != SkillTarget::OneAlly) return actionAttack(skill);
    const auto useOn = [this, skill](ZqObjMember* ally) {
        nowAttacker->targetMember = ally;
        actionAttack(skill);
    };
    // Nothing is sent yet: the command completes in useOn, and closing the selector without a
    // choice leaves the panel ready for another command.
    mother->addChild(BattleMobSelector::create(mother, useOn), BattleZ::CommandPopUp, BattleTag::CommandPopUp);
}

void BattleInputLayer::showSkillDetail(ZqObjMobSkill* skill) {
    if (wait || !skill->master) return;
    ZqSound::playSE(Se::Decide);
    showOverBattle(mother, SkillDetailLayer::create(skill), BattleZ::CommandPopUp, BattleTag::CommandPopUp, 0.15f);
}

void BattleInputLayer::hideTargetMarker() {
    if (EnemyView* target = mother->getEnemyLayer()->viewOf(nowAttacker->targetEnemy)) target->removeTarget();
}

// Expects the target enemy and, where needed, the ally to be set on the attacker already. The
// skill is stored before the scene is called, since the scene receives only the attacker. Without
// an attacker or a skill nothing changes, not even the wait flag.
void BattleInputLayer::actionAttack(ZqObjMobSkill* skill) {
    if (!nowAttacker || !skill) return;
    setWait(true);
    setModeClear();
    nowAttacker->currentSkill = skill;
    hideTargetMarker();
    // The authority advances the battle itself; another device only sends its request.
    if (mother->isAuthority()) return mother->onStep();
    mother->attackRequest(nowAttacker);
}

void BattleInputLayer::setModeEmo() {
    makePanel();
    mode = Mode::Emote;
    SwipeView* pager = SwipeView::create({0, 0, designSize().width, 500});
    pager->setCascadeColorEnabled(true);
    for (int page = 0; page < kEmotePages; ++page) pager->addInnerLayer(makeEmotePage(page));
    panel_->addChild(pager, 10, 10);
    SwipeLight* dots = addNode(panel_, SwipeLight::create(kEmotePages, 0), at::bottom(0, 40).z(11).tag(11));
    pager->setChangeIndexCallback([dots](SwipeView*, int page) { dots->setIndex(page); });
}

void BattleInputLayer::offerEmotes() {
    setModeEmo();
    // Comes after setModeEmo, so that the wait is lifted on the new panel and its buttons.
    setWait(false);
}

Layer* BattleInputLayer::makeEmotePage(int page) {
    Layer* sheet = Layer::create();
    sheet->setContentSize({designSize().width, 400});
    sheet->setCascadeColorEnabled(true);
    for (int cell = 0; cell < kEmotesPerPage; ++cell) {
        // Numbers run on across pages. Page 1, cell 5 is emote 13 with the picture 800.213.png, in
        // row 1 and column 1, at x 281.25 and y -240.
        const int number = page * kEmotesPerPage + cell;
        SpriteMenu* button = SpriteMenu::createAtlas(fmt::format("800.2{:02}.png", number),
                                                     [this, number](SpriteMenu* self) { sendEmote(*self, number); });
        const int row = cell / kEmoteColumns;
        const int column = cell % kEmoteColumns;
        // The buttons let touches through, so that a drag that starts on one can still turn the
        // page.
        addNode(sheet, button->setSwallowTouch(false),
                at::top(93.75f + 187.5f * column, -90.0f - 150.0f * row, 0).z(20));
        emoteButtons_.push_back(button);
    }
    return sheet;
}

// The panel waits until the emote has come back from the server and has been shown.
void BattleInputLayer::sendEmote(const SpriteMenu& button, int number) {
    if (wait) return;
    // On a wide screen, buttons of the neighbouring page lie under the side margin.
    const float margin = ZqData::getInstance()->screenOffset.width;
    // Measures from the left edge of the design area. With a margin of 60 and a design width of
    // 750, a button at world x 830 gives 770 and is ignored.
    const float x = button.getParent()->convertToWorldSpace(button.getPosition()).x - margin;
    if (margin > 0 && (x < 0 || x > designSize().width)) return;
    // Locks before sending, so a quick second tap cannot send another emote.
    setWait(true);
    ZqSocket::getInstance()->eventEmotion(number);
}
