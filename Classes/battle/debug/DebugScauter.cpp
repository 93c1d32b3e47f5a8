/*
 * Reads the numbers of the enemies and party members that have a view on screen, and lays them
 * over the battle as dark sheets of text. The reading happens once, in onEnter, so later hits do
 * not change a sheet; another call of create replaces the whole layer. The scene has to be set
 * before the layer is added, because onEnter reads it.
 */
#include "Classes/battle/debug/DebugScauter.h"

#include "Classes/battle/BattleScene.h"
#include "Classes/battle/actor/BattleEnemyLayer.h"
#include "Classes/battle/actor/BattleMobLayer.h"

namespace {

constexpr int kScauterTag = 99;

std::string describe(const std::string& name, const ZqObjStatus& status) {
    std::string text =
        fmt::format("{}\nHP: {}/{}\nSP: {}/{}\nA: {} ({})\nD: {} ({})\n", name, status.hp, status.maxHp, status.sp,
                    status.maxSp, status.getAtk(), status.getMagicAtk(), status.getDef(), status.getMagicDef());
    constexpr const char* kSigns[] = {"A:+", "D:+", "A:-", "D:-"};
    for (const ZqObjStatusBuff* buff : status.buffs) {
        // The sign is found by the kind's distance from AttackUp: a distance of 2 gives "A:-".
        // Taunt has no entry in the table, so it must be skipped before the lookup.
        if (buff->kind != BuffKind::Taunt)
            text += fmt::format("{}{}, ", kSigns[buff->kind - BuffKind::AttackUp], buff->value);
    }
    return text;
}

}  // namespace

DebugScauter* DebugScauter::create(BattleScene* scene) {
    scene->removeChildByTag(kScauterTag);
    auto* scauter = createNode<DebugScauter>();
    scauter->setBattleScene(scene);
    return scene->addChild(scauter, kScauterTag, kScauterTag);
}

void DebugScauter::onEnter() {
    Layer::onEnter();
    for (const ZqObjEnemy* enemy : scene_->getStage()->enemies) {
        if (const Node* view = scene_->getEnemyLayer()->viewOf(enemy)) {
            addSheet(view->getPosition() + Vec2{0, 200}, {240, 130}, describe(enemy->name, *enemy));
        }
    }
    for (const ZqObjMember* member : scene_->getMember()) {
        if (const Node* view = scene_->getMobLayer()->viewOf(member)) {
            addSheet(view->getPosition() + Vec2{0, 25}, {180, 115}, describe(member->master->name, *member));
        }
    }
}

void DebugScauter::addSheet(Vec2 centre, Size size, const std::string& text) {
    LayerColor* sheet = addChild(LayerColor::create({0, 0, 0, 180}, size));
    // Turns the centre into the corner position: a 240 by 130 sheet centred on (300, 500) is
    // placed at (180, 435).
    sheet->setPosition(centre - Vec2{size.width / 2, size.height / 2});
    addLabel(sheet, text, {.size = 17, .align = Align::Left}, at::top(6, -6, 0).anchor(0, 1))->setLineHeight(16);
}
