#include "Classes/model/ZqMaster.h"
#include "common/Growth.h"
#include "platform/scene/Director.h"
#include "tests/support/Fighter.h"
#include "tests/support/Journey.h"

namespace {

/// Three creatures of one level, with no more than the skills that they are born with, and no guest.
struct Party {
    std::vector<int> species;
    int level;
};

const std::vector<int> kStarters{1, 4, 6};
/// The seahorse finds what it needs to evolve in the second chapter, the lion only in the third. The other two are of
/// the lowest rarity that the first big draw gives.
const std::vector<int> kWithFirstDraws{22, 25, 7};
const std::vector<int> kEvolvedOnce{2, 4, 7};
const std::vector<int> kWithGreatStag{2, 5, 7};
const std::vector<int> kFinalForms{3, 5, 8};

struct Chapter {
    Party party;
    std::vector<int> quests;
};

const Chapter kChapters[] = {
    {{kStarters, 1}, {1}},
    {{kStarters, 3}, {2, 3}},
    {{kStarters, 8}, {4, 5, 1001, 1021}},
    {{kStarters, 15}, {6, 7, 1011}},
    {{kStarters, 24}, {8, 9, 10, 1002}},
    {{kWithFirstDraws, 20}, {11, 12, 1031, 1041, 1051}},
    {{kEvolvedOnce, 30}, {13, 14, 15, 1012, 1022}},
    {{kWithGreatStag, 35}, {16, 17, 18, 1003}},
    {{kWithGreatStag, 50}, {19, 20, 21, 1013}},
    {{kWithGreatStag, 70}, {22, 23}},
    {{kFinalForms, 45}, {24, 1032, 1042, 1052}},
    {{kFinalForms, 65}, {25}},
};

void field(const Party& party) {
    ZqData* data = ZqData::getInstance();
    RefVector<ZqObjMob>& unit = data->units->at(data->selectedUnit);
    unit.clear();
    for (const int species : party.species) {
        unit.emplace_back(findRecord(data->mobs, &ZqObjMob::masterId, species));
        unit.back()->level = party.level;
    }
}

/// Plays the real battle in auto mode, in long frames, as far as the last blow.
bool wins(BattleScene* battle) {
    battle->setAutoMode(true);
    for (int frames = 0; frames < 20'000 && !battle->isDecided(); ++frames) {
        if (battle->getStep() == BattleStep::GameOver) return false;
        Director::getInstance()->step(0.25);
    }
    EXPECT_TRUE(battle->isDecided()) << "the battle never ends";
    return battle->isDecided();
}

}  // namespace

TEST_F(Journey, QuestBalance) {
    TestServer::Grant grant{.rank = 50, .questProgress = 25, .items = {{4002, 999}}};
    for (const int species : {2, 3, 5, 7, 8, 22, 25}) grant.creatures.push_back({.species = species});
    const auto account = server.makeAccount({.grant = grant});
    server.setSeed(1);
    play([&](Player& player) {
        Fighter fighter(player);
        player.logIn(account);
        const auto winsOnce = [&](const Party& party, int quest) {
            field(party);
            server.grant(account.id, {.stamina = 50});
            Director::getInstance()->replaceScene(Scene::create());
            player.step();
            // Some events open only on some days of the week.
            for (int day = 0; !fighter.startQuest(quest); ++day) {
                if (day == 7) throw std::runtime_error(fmt::format("quest {} never opens", quest));
                server.advanceTime(common::kSecondsPerDay);
            }
            return wins(fighter.battle());
        };
        const auto canWin = [&](const Party& party, int quest) {
            return winsOnce(party, quest) || winsOnce(party, quest);
        };

        RecordTable<ZqMstQuest>::value_type untried = *ZqMaster::getInstance()->questTable;
        for (const auto& [party, quests] : kChapters) {
            for (const int quest : quests) {
                EXPECT_TRUE(canWin(party, quest)) << "quest " << quest;
                untried.erase(quest);
            }
        }
        for (const auto& [quest, row] : untried) ADD_FAILURE() << "no party is named for quest " << quest;
        for (const int late : {21, 23, 25, 1032}) EXPECT_FALSE(canWin({kStarters, 30}, late)) << "quest " << late;
    });
}
