/*
 * Checks what another player's device has written before the battle uses it. admitMember tests one
 * member's numbers and resets its state, while readAttackResult turns two lists of HP into a
 * result, matched by position to the wave and the party. Both refuse the whole input when one part
 * does not fit, except that HP above a maximum is cut down.
 */
#include "Classes/battle/coop/Messages.h"

#include <algorithm>

#include "common/Growth.h"

namespace {

/// Far more than a name can take. It keeps the member list within what the battle server will carry.
constexpr std::size_t kLongestName = 128;

bool isWithin(int number, int lowest, int highest) {
    return number >= lowest && number <= highest;
}

template <class Fighter>
std::optional<std::vector<int>> readHp(const Json* array, const RefVector<Fighter>& fighters) {
    if (!array || !array->isArray() || array->size() != fighters.size()) return std::nullopt;
    std::vector<int> values;
    for (const Json& element : *array) {
        // The argument is evaluated before the vector grows, so its size is the index of the
        // fighter being read. With maxima 100 and 80, [120, 50] gives {100, 50}.
        values.push_back(std::min<int>(element.asInt(), fighters[values.size()]->maxHp));
    }
    return values;
}

}  // namespace

bool admitMember(ZqObjMember& member) {
    // setMaster runs first, and a slot for which it fails refuses the whole member.
    const auto isReal = [](ZqObjMobSkill* slot) {
        return slot->setMaster() && isWithin(slot->level, 0, common::kMaxSkillLevel);
    };
    if (!isWithin(member.level, 1, common::kMaxLevel) || !isWithin(member.limitCount, 0, common::kMaxLimitBreaks) ||
        !isWithin(member.specUpCount, 0, common::kMaxOverClocks) || member.ownerName.size() > kLongestName ||
        member.skills.size() >= ZqObjMember::kSpecialIndex || !std::ranges::all_of(member.skills, isReal)) {
        return false;
    }
    member.setReborn();
    member.specPoint = 0;
    member.guest = false;
    return true;
}

std::optional<AttackResult> readAttackResult(const Json* json, const RefVector<ZqObjEnemy>& wave,
                                             const RefVector<ZqObjMember>& party) {
    if (!json) return std::nullopt;
    auto enemyHp = readHp(json->get("de"), wave);
    auto memberHp = readHp(json->get("dm"), party);
    if (!enemyHp || !memberHp) return std::nullopt;
    return AttackResult{std::move(*enemyHp), std::move(*memberHp)};
}
