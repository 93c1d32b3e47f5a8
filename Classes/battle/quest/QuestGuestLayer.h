#pragma once

#include "Classes/battle/quest/QuestListScreen.h"

class ZqObjFriend;

/// The choice of a solo quest's guest: nobody, a friend who has rested, or a player whom the server proposes.
class QuestGuestLayer final : public QuestListScreen {
public:
    static QuestGuestLayer* create() { return createNode<QuestGuestLayer>(); }

    void onEnterTrasition(Callback done) override;

private:
    void getGuest();
    void reloadScrollView();
    /// Without a guest, the row for going alone.
    void addRow(ZqObjFriend* guest, int index);
};
