#pragma once

#include "Classes/ui/MainLayers.h"

class MobStandObject;
class ZqObjMob;

/// A step of a flow that shows one creature above a panel. It is kept in the history.
class GrowthScreen : public MainLayers {
public:
    using MainLayers::onEnterTrasition;
    using MainLayers::onExitTrasition;
    void onExitTrasition(Callback done) override;

protected:
    GrowthScreen() { keepInHistory = true; }

    /// The panel behind the lower half, with its top edge that far above the screen's middle.
    Sprite* addLowerPanel(float top);
    /// The creature standing on its pedestal behind a low panel. Each number is a z-order and a tag.
    MobStandObject* addStage(ZqObjMob* creature, int figureOrder, int panelOrder);
    /// A figure's picture is shown a little smaller here than on the home screen.
    static void fitFigure(const MobStandObject& figure);

    /// The large icon for the face of a dial.
    static SpriteMenu* makeDialIcon(ZqObjMob* creature, const Tap& tap);
    /// A tap that opens the creature's detail screen, with or without its lock button.
    Tap detailOpener(ZqObjMob* creature, bool lockable);
};
