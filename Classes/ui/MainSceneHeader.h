#pragma once

#include "Classes/ui/Widgets.h"

/// The hub's header plate: stamina with its countdown, money, premium currency, and the rank in its ring.
class MainSceneHeader final : public Sprite {
public:
    /// The tags of its parts.
    enum Part : int { kMoney = 10, kPremium = 11, kStamina = 12, kStaminaNote = 13, kRank = 15, kRankRing = 16 };

    static MainSceneHeader* create(const Tap& onPremiumTap);

    /// Rewrites money, premium currency, rank and stamina from the player record.
    void refresh();
    /// The per-second step: counts down to the next stamina point and grants it.
    void tickStamina();

private:
    void addPurse(const Tap& onPremiumTap);
    void addRank();
    void addStamina();

    Label* money_ = nullptr;
    Label* premium_ = nullptr;
    Label* rank_ = nullptr;
    Label* stamina_ = nullptr;
    Label* countdown_ = nullptr;
};
