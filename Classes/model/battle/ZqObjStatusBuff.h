#pragma once

#include "Classes/model/ZqRecord.h"

namespace BuffKind {
enum : int { AttackUp = 1, DefenceUp = 2, AttackDown = 3, DefenceDown = 4, Taunt = 5 };
}  // namespace BuffKind

/// A buff or debuff on a fighter.
class ZqObjStatusBuff final : public ZqRecordOf<ZqObjStatusBuff> {
public:
    using ZqRecordOf::create;
    static ZqObjStatusBuff* create(int kind, int value, int turns);

    bool init(const Json* json) override;
    ValueMap convertValue() const;

    bool isKnownKind() const { return kind >= BuffKind::AttackUp && kind <= BuffKind::Taunt; }

    int kind = 0;  ///< A BuffKind.
    ZqInt value;   ///< A percentage until it is added; then the amount, or for a taunt the seat to attack.
    ZqInt turns;   ///< The changes of turn that it still survives.
};
