#pragma once

#include <optional>

#include "Classes/battle/result/ResultPage.h"
#include "platform/render/TextureCache.h"

class ZqObjMob;

/// The second page of the results: the creatures obtained, face down, which turn over one to a tap.
class ResultDrop final : public ResultPage {
public:
    static ResultDrop* create() { return createNode<ResultDrop>(); }

private:
    struct Card {
        Sprite* icon;
        Sprite* cover;
    };

    void build() override;
    void onTap() override;

    void openDropVarnoth();
    void addCard(const ZqObjMob* creature);
    void turnOver(const Card& card, ZqObjMob* creature);
    void flashAt(Vec2 position);
    /// Shows the creature in full if the player has never had its species.
    void greet(ZqObjMob* creature);

    std::vector<Card> cards_;
    size_t nextCard_ = 0;
    /// The flash of a turning card, loaded while the head comes in rather than at the first tap.
    std::optional<PreparedTextures> flash_;
};
