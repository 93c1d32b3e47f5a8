#pragma once

#include <optional>
#include <string>

#include "Classes/Engine.h"
#include "Classes/model/master/ZqMstGacha.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/net/ApiStatus.h"

class GachaLayer;

/// One page of the gacha screen: a gacha's banner and its draw buttons. Give it its screen and its gacha before adding
/// it.
class GachaSubLayer final : public Layer {
public:
    static GachaSubLayer* create() { return createNode<GachaSubLayer>(); }

    void setParent(GachaLayer* screen) { screen_ = screen; }
    void setGacha(ZqMstGacha* gacha) { gacha_ = gacha; }

    void onEnter() override;

    /// Asks whether to pay for `count` draws, or says what the player lacks.
    void startGacha(int count);

private:
    void addDrawButtons();
    std::string heading(int count) const;
    // Each gives its lines of the question, empty when the gacha does not cost that; or nothing, when the player cannot
    // pay and has been told so.
    std::optional<std::string> billPremium(int count);
    std::optional<std::string> billTickets(int count);
    void requestDraw(int count);
    void onGachaResult(ApiStatus status, RecordList<ZqObjMob> drawn);

    GachaLayer* screen_ = nullptr;
    RefPtr<ZqMstGacha> gacha_;
};
