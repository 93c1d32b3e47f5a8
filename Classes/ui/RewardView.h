#pragma once

#include "Classes/ui/AlertView.h"

class ZqObjDrop;

/// The alert that announces a received reward with its icon. The caller gives it its title.
class RewardView final : public AlertView {
public:
    static RewardView* create(ZqObjDrop* reward = nullptr);

    void onEnter() override;

private:
    RefPtr<ZqObjDrop> reward;
};
