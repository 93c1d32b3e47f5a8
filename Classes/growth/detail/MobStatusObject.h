#pragma once

#include "Classes/Engine.h"

class ZqObjMob;

/// The clockwork dial with a creature's HP, attack and defence bars and its SP. It has no size: its parts lie around
/// its origin.
class MobStatusObject final : public Node {
public:
    /// Without a creature it shows nothing.
    static MobStatusObject* create(ZqObjMob* creature);

    /// Shows this creature's values instead, coloured by how they compare. Call it before adding the panel.
    void setShadow(ZqObjMob* value);
    /// Puts a full-size creature icon on the dial's face.
    void addIcon(Node* icon, int tag = kNoTag);

    void onEnter() override;

private:
    void addDial();
    void addBar(Vec2 position, Color color, float statPerPoint, int own, int shown);
    void addSp(int own, int shown);
    void markComparison(Label* label, int own, int shown) const;

    RefPtr<ZqObjMob> creature;
    RefPtr<ZqObjMob> shadow;
};
