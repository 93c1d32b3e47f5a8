#pragma once

#include "Classes/ui/ListScreen.h"

/// A list on the road to a quest. It stays in the hub's history while the player goes on.
class QuestListScreen : public ListScreen {
public:
    QuestListScreen() { keepInHistory = true; }

protected:
    /// The pitch of the rows that `addQuestRow` makes.
    static constexpr float kQuestRowPitch = 230;
    static constexpr float kEntrySeconds = 0.24f;

    /// A row for a quest or a group of quests. The name and the creature bear the tags given, if any.
    SpriteMenu* addQuestRow(int index, const std::string& name, Callback choose, float nameSize = 32,
                            int nameTag = tag::None);
    static void addRowCreature(Node* row, int species, int creatureTag = tag::None);
    /// Where the words above a row's name go.
    static Place headingPlace() { return at::centre(-90, 65).z(10); }

    void addRefreshButton(Callback refresh);
    /// Ends the hub's loading overlay once the first rows have slid in, and then goes on.
    void endLoadingThen(Callback then);
};
