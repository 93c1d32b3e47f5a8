/*
 * Gives the figures of both sides their effects, buffs and number colours. addBuff records a buff
 * in the fighter's status and plays the matching effect, but draws no icon; the icons appear when
 * showBuffIcons next rebuilds them from that status.
 */
#include "Classes/battle/actor/ActorView.h"

#include "Classes/model/ZqSound.h"
#include "Classes/model/master/ZqMstSkillValue.h"

namespace {

constexpr int kBuffIconTag = 25;

}  // namespace

ActorView::ActorView(ZqObjStatus& status, const Node& picture) : status_(status) {
    setContentSize(picture.getContentSize());
    setCascadeOpacityEnabled(true);
}

AnimationPlayer* ActorView::addEffect(const BattleEffect& effect) {
    AnimationPlayer* player = makePlayer(effect);
    player->setUserDataCallback([](const std::string& text) {
        // Key frames carry their data as JSON text. Text that does not parse, or has no positive
        // "s", plays no sound.
        const std::unique_ptr<Json> key = Json::parse(text);
        if (key && key->getInt("s") > 0) ZqSound::playSE(key->getInt("s"));
    });
    player->removeAtEnd();
    return addNode(this, player, at::centre().z(kEffectTag).tag(kEffectTag));
}

void ActorView::addBuff(const ZqMstSkillValue* row, int target, int level) {
    // Callers offer the same row for several targets in turn, and the row's own target decides
    // which call takes effect. A missing row is ignored.
    if (!row || row->valueKind != SkillKind::Buff || row->target != target) return;
    if (const ZqObjStatusBuff* buff = status_.addBuff(row, level)) {
        // Raised attack or defence gets the favourable effect and every other kind the
        // unfavourable one.
        addEffect(buff->kind == BuffKind::AttackUp || buff->kind == BuffKind::DefenceUp ? kBuffed : kDebuffed);
    }
}

// Several buffs share one place, and take turns in it.
void ActorView::showBuffIcons(Node* holder, const Place& place) const {
    // Old icons go before the test below, so a fallen fighter ends up with none.
    holder->removeChildByTagAll(kBuffIconTag);
    if (!status_.isAlive()) return;
    int index = 0;
    for (const ZqObjStatusBuff* buff : status_.buffs) {
        Sprite* icon =
            addSprite(holder, fmt::format("800.12{}.png", buff->kind), place.z(kBuffIconTag).tag(kBuffIconTag));
        // A single buff stays lit and needs no blinking.
        if (status_.buffs.size() == 1) return;
        icon->setOpacity(0);
        icon->runAction(
            act::forever(act::seq(act::wait(0.7 * index++), act::fadeIn(0.1), act::wait(0.5), act::fadeOut(0.1))));
    }
}

TextStyle ActorView::amountStyle(int amount, float size, Color damageColor, int outlineWidth) {
    // Zero counts as damage. A heal ignores `damageColor`.
    const bool heal = amount < 0;
    return {.size = size,
            .color = heal ? Color{80, 230, 80} : damageColor,
            .outline = {heal ? Rgba{50, 150, 50, 200} : Rgba{175, 80, 75, 250}, outlineWidth},
            .numerals = true};
}
