/*
 * Puts a menu over the running battle and changes its skills and fighters directly. Each menu
 * first calls _resetMenu, which clears the rows and sizes the scroll area, and then addRow for
 * each entry. That order matters, because rowCount_ gives each row its position. The edits write
 * to the objects that the battle itself uses, and the HP and SP edits then have the views redraw.
 */
#include "Classes/battle/debug/DebugLayer.h"

#include <algorithm>
#include <map>

#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/actor/BattleEnemyLayer.h"
#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/debug/DebugScauter.h"
#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/model/ZqMaster.h"
#include "platform/widget/ScrollView.h"

namespace {

constexpr float kRowPitch = 160;
constexpr float kHeadroom = 200;

void editLivingMembers(BattleScene* scene, const std::function<void(ZqObjMember&)>& edit) {
    for (ZqObjMember* member : scene->getMember()) {
        MemberView* view = scene->getMobLayer()->viewOf(member);
        // Fallen members are passed over, so an edit cannot revive one, and the gauges are redrawn
        // only after the values have changed.
        if (!view || !member->isAlive()) continue;
        edit(*member);
        view->actionHpBar();
        view->actionSpText();
    }
}

}  // namespace

DebugLayer* DebugLayer::open(BattleScene* scene) {
    return scene->addChild(createNode<DebugLayer>(scene), BattleZ::Overlay);
}

void DebugLayer::onEnter() {
    Layer::onEnter();
    setContentSize(designSize());
    addDimmer(this, 100, tag::None, 0.1f);
    addRedButton(
        this, "とじる", [this] { removeFromParent(); }, at::top(0, -65).z(20));
    menu_ = addChild(ScrollView::create(designSize()), 10);
    swallowTouches();
    _setGroundMenu();
}

void DebugLayer::_resetMenu(int rows) {
    menu_->removeAllChildren();
    // The height must be known before rows are added. Five rows give 5 * 160 + 200 = 1000.
    menu_->setContentSize({designSize().width, kRowPitch * static_cast<float>(rows) + kHeadroom});
    menu_->setContentOffset(menu_->minContainerOffset());
    rowCount_ = 0;
}

void DebugLayer::addRow(const std::string& caption, std::function<void()> tap) {
    SpriteMenu* row = SpriteMenu::createAtlas("100.020.png", [tap = std::move(tap)](SpriteMenu*) { tap(); });
    row->addLabel(makeLabel(caption, rowCaption()));
    // The counter is raised after use: the first row lies at -200, the second at -360.
    const float y = -kHeadroom - kRowPitch * static_cast<float>(rowCount_++);
    addNode(menu_->getContainer(), row->setSwallowTouch(false), at::top(100, y));
    row->setOpacity(0);
    // The row starts 100 to the right and fully transparent, then slides into place while it fades
    // in.
    row->runActionSafe(act::spawn(act::easeOut(act::moveBy(0.15, {-100, 0})), act::fadeIn(0.15)));
}

void DebugLayer::_setGroundMenu() {
    _resetMenu(5);
    addRow("デバッグ切替", [this] { DebugScauter::create(scene_); });
    addRow("スキル変更", [this] { _setSkillChangeMenu(); });
    addRow("見方キャラ編集", [this] { _setMobEditMenu(); });
    addRow("敵キャラ編集", [this] { _setEnemyEditMenu(); });
}

void DebugLayer::_setSkillChangeMenu() {
    const RecordTable<ZqMstSkill>& table = ZqMaster::getInstance()->skillTable;
    const ZqObjMember* attacker = scene_->getAttacker();
    if (!table || !attacker) return;
    // Copying the table into a map lists the skills in ascending order of id and gives the row
    // count in advance.
    const std::map<int, RefPtr<ZqMstSkill>> skills(table->begin(), table->end());
    _resetMenu(static_cast<int>(skills.size()));
    for (const auto& [id, skill] : skills) {
        if (!attacker->skills.empty() && attacker->skills.front()->skillId == id) {
            // Scrolls to the skill that the attacker has now. rowCount_ still holds the number of
            // rows above it, so the third row moves the offset up by 2 * 160 = 320, limited to the
            // maximum.
            const float y = menu_->minContainerOffset().y + kRowPitch * static_cast<float>(rowCount_);
            menu_->setContentOffset({0, std::min(y, menu_->maxContainerOffset().y)});
        }
        // The captured pointer keeps the skill alive after the local map is gone.
        addRow(skill->name, [this, chosen = skill] { giveSkill(*chosen); });
    }
}

void DebugLayer::giveSkill(const ZqMstSkill& skill) {
    RefVector<ZqObjMobSkill>& slots = scene_->getAttacker()->skills;
    // The skill replaces the one in the first slot, so an attacker without skills is given a slot
    // first.
    if (slots.empty()) slots.push_back(ZqObjMobSkill::make());
    slots.front()->skillId = skill.id;
    // The slot is set up again only after its id has changed, and before the panel is built anew.
    BattleMobLayer::setUpSkill(slots.front());
    // At any other moment a second panel would let the member act twice.
    BattleInputLayer* panel = scene_->getInputLayer();
    if (panel->getMode() == BattleInputLayer::Mode::Action && !scene_->isAutoMode()) panel->setModeAction();
}

void DebugLayer::_setMobEditMenu() {
    _resetMenu(2);
    addRow("SP 999", [this] { editLivingMembers(scene_, [](ZqObjMember& member) { member.sp = 999; }); });
    addRow("HP/SP MAX", [this] {
        editLivingMembers(scene_, [](ZqObjMember& member) {
            // Both HP values are set together so that they agree.
            member.workHp = member.hp = member.maxHp;
            member.sp = member.maxSp;
        });
    });
}

void DebugLayer::_setEnemyEditMenu() {
    _resetMenu(3);
    addRow("HP99999", [this] { setEnemyHp(999999); });
    addRow("HP1", [this] { setEnemyHp(1); });
    addRow("防御9999", [] {});
}

void DebugLayer::setEnemyHp(int hp) {
    for (ZqObjEnemy* enemy : scene_->getStage()->enemies) {
        // Only living enemies are changed, so neither row brings a defeated one back.
        if (!enemy->isAlive()) continue;
        enemy->workHp = enemy->hp = hp;
        // The HP is set even for an enemy without a view, and only the bar is skipped.
        if (EnemyView* view = scene_->getEnemyLayer()->viewOf(enemy)) view->actionHpBar(false);
    }
}
