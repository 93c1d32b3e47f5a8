/*
 * Words the reward from the master data, hands the text to the alert and lays the icon over the
 * gap left in it. The view holds a reference to the reward, so the record lives at least as long
 * as the view.
 */
#include "Classes/ui/RewardView.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/records/ZqObjDrop.h"
#include "Classes/ui/Widgets.h"
#include "Classes/ui/icon/DropIcon.h"

namespace {

/// Empty for an unknown kind, and when the master row is missing.
std::string describe(const ZqObjDrop& reward) {
    const ZqMaster& master = *ZqMaster::getInstance();
    const int amount = reward.amount;
    // Each description ends after two line breaks, which keeps the closing sentence on the same
    // line for every kind.
    const auto pieces = [amount](const std::string& name) { return fmt::format("{}\n{} 個\n", name, amount); };
    // A reward that counts as a creature is treated as one whatever its kind says. Its amount is
    // then shown as a level, not as a number of pieces.
    switch (reward.isCreature() ? DropKind::Creature : reward.kind) {
        case DropKind::Creature:
            if (const auto* mob = master.getMobWithMID(reward.id))
                return fmt::format("Lv.{} {}\n\n", amount, mob->name);
            break;
        case DropKind::Item:
            if (const auto* item = master.getItemWithIID(reward.id)) return pieces(item->name);
            break;
        case DropKind::Skill:
            if (const auto* skill = master.getSkillWithSID(reward.id)) return pieces(skill->name);
            break;
        case DropKind::Gold: return Zq::toMoney(amount) + " G\n\n";
        case DropKind::Premium: return pieces("voz");
    }
    return "";
}

}  // namespace

RewardView* RewardView::create(ZqObjDrop* reward) {
    auto* view = createNode<RewardView>();
    view->reward = reward;
    return view;
}

// The message is set before the alert's own entry and the icon is added to the window after it.
// Without a reward both steps are skipped and a plain alert remains.
void RewardView::onEnter() {
    // The empty lines leave room for the icon.
    if (reward) setMessage("\n\n\n\n\n\n" + describe(*reward) + "\nゲットしました！");
    AlertView::onEnter();
    if (reward) addNode(window, DropIcon::makeIcon(reward), at::centre(0, 50).z(40));
}
