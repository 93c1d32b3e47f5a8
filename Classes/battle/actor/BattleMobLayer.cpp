/*
 * Replays the party's half of a battle from results that are worked out beforehand. setMemberIcon
 * builds one view per member, and setUpMember then adds the gauges and loads the skills, so the
 * two must run in that order. An action goes from setAttack through actionAttack to startEffect,
 * whose animation reports hits and its end through callbacks. HP reaches the members only
 * afterwards, as lists ordered like views_, when actionAttackEnd or actionDamage walks them with
 * forEachLiving and commitHp.
 */
#include "Classes/battle/actor/BattleMobLayer.h"

#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/actor/BattleEnemyLayer.h"
#include "Classes/battle/coop/ZqSocket.h"
#include "Classes/battle/stage/SpecialCutIn.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/ContentFolders.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/icon/MobIcon.h"
#include "platform/animation/AnimationLibrary.h"

namespace {

constexpr int kIconLayerTag = 1;
constexpr int kFirstViewTag = 30;

// Special points: some for every action and every hit taken, and more for a dear skill or a heavy hit.
constexpr int kBaseSpecPoints = 10;
// A skill that costs 30 SP earns 30 / 5 + 10 = 16 points.
constexpr int kSpPerSpecPoint = 5;
// Scaled by the share of maxHp lost: losing 30 of 90 HP gives 10 + 13.3, which setSpecPoint
// receives as 23.
constexpr float kSpecPointsPerLife = 40;

// Yields 0 for a skill without a main row, so callers can compare targets without a null check.
int mainTarget(const ZqMstSkill& skill) {
    return skill.mainValue ? skill.mainValue->target.getInt() : 0;
}

// Falls back to the normal attack when the id is below 1 or the library does not hold the skill's
// animation, so a skill that setUpSkill has not loaded can still be played.
AnimationPlayer* makeSkillPlayer(const ZqMstSkill& skill) {
    const bool hasOwn = skill.id >= 1 && AnimationLibrary::hasAnimation(skill.effectFile, skill.effectAnime);
    return hasOwn ? AnimationPlayer::create(skill.effectFile, skill.effectAnime) : makePlayer(kNormalAttack);
}

Place effectPlace(const ZqMstSkill& skill) {
    if (skill.effectPosition == EffectPosition::Bottom) return at::bottom();
    return skill.effectPosition == EffectPosition::Top ? at::top() : at::centre();
}

}  // namespace

BattleMobLayer* BattleMobLayer::create() {
    return createNode<BattleMobLayer>();
}

// Compares pointers, so another object that describes the same member finds nothing.
MemberView* BattleMobLayer::viewOf(const ZqObjMember* member) const {
    for (MemberView* view : views_) {
        if (view->getMember() == member) return view;
    }
    return nullptr;
}

// Replaces the whole icon layer and closes an open detail panel. Views are stored in the order of
// getMember(), and that order is what ties entry n of a later HP list to its member.
void BattleMobLayer::setMemberIcon() {
    removeChildByTag(kIconLayerTag);
    mother_->removeChildByTag(BattleTag::CreatureDetail);
    views_.clear();
    Layer* icons = addChild(Layer::create(), 1, kIconLayerTag);
    icons->setContentSize(getContentSize());

    // A player can also leave while the host's question or request holds the lobby at Idle.
    const bool lobby =
        mother_->getStep() == BattleStep::Lobby || (mother_->isHost() && mother_->getStep() == BattleStep::Idle);
    for (ZqObjMember* member : mother_->getMember()) {
        // Taken before the view is stored, so it equals the view's place in views_. The third
        // member has index 2 and stands at x = 184 * 2 + 97.5 = 465.5.
        const int index = static_cast<int>(views_.size());
        Sprite* icon = lobby ? makeLobbyIcon(member) : MobIcon::makeIcon(member, MobIconOption::FullSize);
        auto* view =
            addNode(icons, createNode<MemberView>(member, icon),
                    at::bottom(184.0f * index + 97.5f, 510, 0).z(kFirstViewTag + index).tag(kFirstViewTag + index));
        views_.emplace_back(view);
        if (lobby) view->hopIntoLobby(0.03f * index);
        for (ZqObjMobSkill* slot : member->skills) slot->setMaster();
    }
}

Sprite* BattleMobLayer::makeLobbyIcon(ZqObjMember* member) {
    SpriteMenu* icon = MobIcon::makeIcon(
        member, [this, member] { showDetail(member); }, MobIconOption::FullSize);
    return icon->setLongTapCallback([this, member](SpriteMenu*) { offerKick(member); });
}

// The step is checked at the tap, not when the icon is built: the host's icons are buttons at Idle
// too, and there a tap does nothing.
void BattleMobLayer::showDetail(ZqObjMember* member) {
    if (mother_->getStep() != BattleStep::Lobby) return;
    ZqSound::playSE(Se::Select);
    MobStatusLayer* detail = MobStatusLayer::create(member);
    detail->setOwnerName(member->ownerName);
    detail->setDetail(false);
    showOverBattle(mother_, detail, BattleZ::Overlay, BattleTag::CreatureDetail, 0.2f);
}

// Only the host may remove someone, only in the lobby, and never their own member.
void BattleMobLayer::offerKick(const ZqObjMember* member) {
    if (mother_->getStep() != BattleStep::Lobby || !mother_->isHost() || member == mother_->getMe()) return;
    ZqSound::playSE(Se::Select);
    // The callback keeps its own copy of the owner's id, so it needs neither the member nor this
    // layer later on.
    AlertView::ask(mother_, "参加者キック", member->ownerName + "\n\nさんをこの部屋から\n除外しますか？",
                   [id = member->ownerId] { ZqSocket::getInstance()->kickMember(id); });
}

void BattleMobLayer::setUpMember() {
    for (MemberView* view : views_) {
        ZqObjMember* member = view->getMember();
        view->addGauges();
        setUpSkill(member->normalSkill);
        for (ZqObjMobSkill* slot : member->skills) setUpSkill(slot);
        // The special skill has to be set up before setSpecPoint, which ignores a member whose
        // special skill has no master row.
        setUpSkill(member->specialSkill);
        // Adds nothing, but lights the glow of a member who starts with full points.
        setSpecPoint(member, 0);
        view->resetBuffs();
    }
}

// Accepts a null slot, so members without a normal or special skill need no check by the caller.
bool BattleMobLayer::setUpSkill(ZqObjMobSkill* slot) {
    const ZqMstSkill* skill = slot ? slot->setMaster() : nullptr;
    if (!skill) return false;
    // Skills may share an effect file, so it is added only if the library has no data for it yet.
    if (!skill->effectFile.empty() && !AnimationLibrary::hasData(skill->effectFile)) {
        AnimationLibrary::add(skillEffectFile(*skill));
    }
    for (const int sound : skill->effectSounds) ZqSound::preloadSE(sound);
    return true;
}

// Adds to the points rather than setting them; 0 just refreshes the glow. The fallen and those
// without a usable special skill gain nothing. The member must have a view.
void BattleMobLayer::setSpecPoint(ZqObjMember* member, int points) {
    if (!member->specialSkill || !member->specialSkill->master || !member->isAlive()) return;
    member->specPoint += points;
    viewOf(member)->actionSpec();
}

// Damage numbers hang on this layer and emotes on the views, so both have to be searched.
void BattleMobLayer::removeFloating() {
    removeChildByTagAll(kFloatingTag);
    for (MemberView* view : views_) view->removeChildByTagAll(kFloatingTag);
}

// The result is resolved once, and the same one is sent to the others and played here, so the
// devices do not work it out separately.
void BattleMobLayer::setAttack() {
    ZqObjMember* attacker = mother_->getAttacker();
    const AttackResult result = mother_->getField().resolve(*attacker);
    if (mother_->isCoop()) ZqSocket::getInstance()->attackMember(attacker, result);
    mother_->actionAttack(attacker, result);
}

// A member without a view gets neither callback. One without a skill ends at once, within this
// call, and still has the icon lowered.
void BattleMobLayer::actionAttack(ZqObjMember* member, const HitCallback& onHit, const EndCallback& onEnd) {
    MemberView* view = viewOf(member);
    if (!view) return;
    const ZqMstSkill* skill = member->getCurrentMaster();
    if (!skill) {
        onEnd(member);
        view->endAttacker();
        return;
    }
    float delay = 0.1f;
    if (member->currentSkill->isSpecial) {
        delay += startCutIn(member);
        // Cleared directly because setSpecPoint can only add; the call with 0 then takes the glow
        // away.
        member->specPoint = 0;
        setSpecPoint(member, 0);
    } else {
        member->paySp(*member->currentSkill);
        view->actionSpText();
        setSpecPoint(member, skill->spCost / kSpPerSpecPoint + kBaseSpecPoints);
    }
    // The lambda copies both callbacks. They arrive as references, which may no longer be valid
    // when the delay is over.
    Zq::SetTimeOut(view, delay, [=, this] { startEffect(member, onHit, onEnd); });
}

// Returns the cut-in's length, so that the caller can hold the skill's effect back until it is
// over.
float BattleMobLayer::startCutIn(const ZqObjMember* member) {
    mother_->addChild(SpecialCutIn::create(*member), BattleZ::Overlay);
    return SpecialCutIn::kSeconds;
}

void BattleMobLayer::startEffect(ZqObjMember* member, const HitCallback& onHit, const EndCallback& onEnd) {
    const ZqMstSkill& skill = *member->getCurrentMaster();
    const bool aimed = mainTarget(skill) == SkillTarget::OneOpponent;
    // Fixed before the animation starts, so a new choice of target during playback does not
    // redirect the hits. Skills that do not aim at one opponent pass null.
    const Weak<ZqObjEnemy> target = aimed ? member->targetEnemy : nullptr;

    AnimationPlayer* player = makeSkillPlayer(skill);
    // Key frames carry their hit as JSON text; text that does not parse is passed over without a
    // hit.
    player->setUserDataCallback([onHit, target](const std::string& text) {
        if (const std::unique_ptr<Json> hit = Json::parse(text)) onHit(target, *hit);
    });
    player->setEndCallback([onEnd, view = viewOf(member)] {
        onEnd(view->getMember());
        view->endAttacker();
    });
    player->removeAtEnd();
    placeEffect(player, member, skill);
    mother_->showSkillTerop(&skill);
}

// An effect on one figure becomes its child and moves with it. If the skill has no single target,
// or that figure has no view, the effect goes on the scene: at the party's depth for AllAllies,
// otherwise at the enemies'.
void BattleMobLayer::placeEffect(Node* effect, ZqObjMember* member, const ZqMstSkill& skill) {
    const int target = mainTarget(skill);
    Node* figure = nullptr;
    if (target == SkillTarget::OneAlly) figure = viewOf(member->getRecipient());
    if (target == SkillTarget::OneOpponent) figure = mother_->getEnemyLayer()->viewOf(member->targetEnemy);

    const Place place = effectPlace(skill);
    if (figure) {
        addNode(figure, effect, place.z(ActorView::kEffectTag).tag(ActorView::kEffectTag));
    } else {
        addNode(mother_, effect,
                place.z(target == SkillTarget::AllAllies ? BattleZ::EffectOnParty : BattleZ::EffectOnEnemies));
    }
}

// Pairs entry n with view n and stops at the shorter of the two: two numbers for three views leave
// the third member as it was. The fallen are skipped, so a number in their place cannot revive
// them.
void BattleMobLayer::forEachLiving(const std::vector<int>& memberHp,
                                   const std::function<void(MemberView&, int)>& visit) {
    for (std::size_t place = 0; place < memberHp.size() && place < views_.size(); ++place) {
        if (views_[place]->getMember()->isAlive()) visit(*views_[place], memberHp[place]);
    }
}

int BattleMobLayer::commitHp(MemberView& view, int newHp) {
    // Comes before the early return, so the buff icons are redrawn even when the HP stays the
    // same.
    view.resetBuffs();
    const int lost = view.getMember()->commitHp(newHp);
    if (lost == 0) return 0;
    view.actionHpBar();
    // The number goes on this layer, not on the view, because actionHpBar clears the view's
    // floating children.
    view.setDamageText(this, lost);
    return lost;
}

void BattleMobLayer::actionAttackEnd(ZqObjMember* attacker, const std::vector<int>& memberHp) {
    const ZqMstSkill* skill = attacker->getCurrentMaster();
    if (!skill) return;
    const auto addBuffs = [skill, level = attacker->currentSkill->level.getInt()](MemberView& view, int target) {
        view.addBuff(skill->mainValue, target, level);
        view.addBuff(skill->subValue, target, level);
    };
    // Buffs are added before the HP is committed, since commitHp redraws the icons. The recipient
    // must have a view.
    addBuffs(*viewOf(attacker->getRecipient()), SkillTarget::OneAlly);

    // A heal in the main row has the skill's own animation.
    const bool healsBeside = skill->subValue && skill->subValue->valueKind == SkillKind::Heal;
    forEachLiving(memberHp, [&](MemberView& view, int newHp) {
        addBuffs(view, SkillTarget::AllAllies);
        if (commitHp(view, newHp) != 0 && healsBeside) view.addEffect(kMemberHealed);
    });
}

void BattleMobLayer::actionDamage(const ZqObjEnemy* enemy, const std::vector<int>& memberHp) {
    const ZqMstSkillValue* row = enemy->getMoveRow();
    // If nobody with a view stands at the target index, the buff for a single target is left out
    // and the HP is still committed.
    if (MemberView* target = viewOf(mother_->getField().memberAt(enemy->targetIndex))) {
        target->addBuff(row, SkillTarget::OneOpponent, 0);
    }
    forEachLiving(memberHp, [&](MemberView& view, int newHp) {
        view.addBuff(row, SkillTarget::AllOpponents, 0);
        const int lost = commitHp(view, newHp);
        // An unchanged HP means no hit reaction and no special points.
        if (lost == 0) return;
        view.actionDamageIcon();
        ZqObjMember* member = view.getMember();
        const float bonus = kSpecPointsPerLife * static_cast<float>(lost) / static_cast<float>(member->maxHp);
        // Runs after the commit, so a member felled by this hit earns nothing.
        setSpecPoint(member, truncateToInt(kBaseSpecPoints + bonus));
    });
}
