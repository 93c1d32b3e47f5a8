#pragma once

#include "Classes/ui/ListScreen.h"

class ZqObjDrop;

/// What the news and the missions share: a list one step from home, whose rows show a reward and hand it out.
class RewardListScreen : public ListScreen {
protected:
    /// Adds the title, the button back to home and the empty list.
    void addFrame(const std::string& title);
    /// A row with the reward's icon, if it has one. `open` runs after the busy guard and the select sound.
    SpriteMenu* addRewardRow(int index, const ZqObjDrop* reward, Callback open);
    /// Plays the reward sound and shows what was received; without a reward there is only the sound.
    void announce(const std::string& title, ZqObjDrop* reward, Callback then = {});
};
