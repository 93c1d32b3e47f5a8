#include "tools/bench/Scenes.h"

#include <fstream>
#include <iostream>

#include "Classes/battle/stage/SpecialCutIn.h"
#include "Classes/launch/GameApp.h"
#include "Classes/launch/TitleScene.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/list/MobListView.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "tests/support/Fighter.h"
#include "tests/support/GachaSteps.h"
#include "tests/support/GrowthSteps.h"
#include "tests/support/QuestSteps.h"
#include "tests/support/TempDirectory.h"
#include "tools/bench/Child.h"
#include "tools/bench/HubTour.h"

namespace bench {
namespace {

using Grant = TestServer::Grant;
using Json = nlohmann::json;

// Noon in Japan, far from the change of the game day.
constexpr int kStartTime = 1894158000;
constexpr int kStarters = 3;
constexpr int kFirstSpare = 7;
constexpr int kBossQuest = 10;
constexpr int kFirstQuestsDrop = 101;
constexpr int kSceneFrames = 600;
/// Until the title has set out its scenery, figure and logo.
constexpr double kTitleOpening = 1;
/// Drawing every frame of fifty rounds would take half an hour. This still brings every screen to the renderer.
constexpr int kRoundStride = 30;

/// A far advanced player who owns that many creatures, of every species in turn, and whose party is at that level.
Grant veteran(int creatures, int partyLevel) {
    Grant grant{.rank = 50, .stamina = 999, .money = 9'000'000, .premium = 999, .questProgress = 25, .boxSize = 600};
    grant.units = {{4, 5, 6}};
    for (const int species : {2, 4, 7}) grant.creatures.push_back({.species = species, .level = partyLevel});
    const auto table = [](const char* name) {
        return Json::parse(std::ifstream(common::sourceDirectory() / "content/tables" / name));
    };
    for (const Json& item : table("items.json")) grant.items[item.at("id")] = 5;
    for (const Json& skill : table("skills.json")) grant.skills[skill.at("id")] = 1;
    const Json roster = table("creatures.json");
    for (std::size_t i = 0; kStarters + std::ssize(grant.creatures) < creatures; ++i) {
        grant.creatures.push_back({.species = roster[i % roster.size()].at("id")});
    }
    return grant;
}

/// Logs a new player in, drawing all the way, and returns what the script makes of the game.
Json play(const Grant& grant, int stride, const std::function<Json(Player&, FrameMeter&)>& script,
          const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    const TempDirectory scratch(parent);
    TestServer server(scratch / "server");
    server.setTime(kStartTime);
    server.setSeed(1);
    const auto account = server.makeAccount({.residentFriends = true, .grant = grant});
    Child game([&] {
        engine::log::setLevel(engine::log::Level::Warning);
        common::Settings::setCurrent(common::Settings::load(server.settingsPath()));
        GameApp app;
        const auto build = common::buildDirectory();
        Player player(app, {build / "package", scratch / "phone", build / "shots/bench", kStartTime}, server, "");
        FrameMeter meter(player, stride);
        player.launch();
        player.logIn(account);
        std::cout << script(player, meter) << std::endl;
    });
    const std::string result = game.readLine();
    game.finish();
    return Json::parse(result);
}

/// A line of /proc/self/status, such as "VmRSS:".
double megabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != field;) {
    }
    double kilobytes = 0;
    if (!(status >> kilobytes)) throw std::runtime_error("the system does not report " + field);
    return kilobytes / 1024;
}

/// Stroke after stroke at one speed, turning at the list's ends.
Frames scrollList(Player& player, FrameMeter& meter) {
    constexpr int kStrokeFrames = 20;
    constexpr float kStroke = 500;
    growthSteps::openEntry(player, "ヴァルノトリスト");
    const IconTable* table = player.waitFor<MobListView>()->getIconTable();
    return meter.record([&] {
        float stroke = kStroke;
        for (int frames = 0; frames < kSceneFrames; frames += kStrokeFrames + 2) {
            const float goal = table->getContentOffset().y + stroke / 2;
            if (goal > table->maxContainerOffset().y || goal < table->minContainerOffset().y) stroke = -stroke;
            const Vec2 half{0, stroke / 2};
            player.drag(Player::kMiddle - half, Player::kMiddle + half, kStrokeFrames * Driver::kFrame);
        }
    });
}

/// From the first turn against the boss, through a special, to the last blow.
Frames fightBoss(Player& player, FrameMeter& meter) {
    Fighter fighter(player);
    if (!fighter.startQuest(kBossQuest)) throw std::runtime_error("the boss's quest was refused");
    const auto facesBoss = [&](ZqObjMember&) { return fighter.battle()->getStage()->boss != nullptr; };
    if (!fighter.attackUntil(facesBoss)) throw std::runtime_error("the party did not reach the boss");
    Frames frames = meter.record([&] {
        if (!fighter.attackUntil([](ZqObjMember& member) { return member.getSpecPercent() >= 100; })) {
            throw std::runtime_error("the battle ended before a special was ready");
        }
        fighter.special();
        player.waitFor<SpecialCutIn>();
        fighter.attackUntil([](ZqObjMember&) { return false; });
    });
    questSteps::leaveResults(player);
    return frames;
}

/// The first quest: from the tap that starts it until its cover has lifted and its first turn waits for a command;
/// and from the moment that it is won, through its results, until the hub has opened again.
void playFirstQuest(Player& player, FrameMeter& meter, FramesByName& changes) {
    questSteps::openGroups(player);
    questSteps::pickQuest(player);
    questSteps::pickGuest(player);
    Fighter fighter(player);
    changes["battle"] = meter.record([&] {
        questSteps::start(player);
        if (!fighter.awaitTurn()) throw std::runtime_error("the first quest ended before its first turn");
    });
    fighter.attackUntil([](ZqObjMember&) { return false; });
    changes["battle's end"] = meter.record([&] {
        fighter.awaitResult();
        questSteps::leaveResults(player);
    });
}

/// From the answer that leaves the hub until the title has set out all of its pictures.
Frames returnToTitle(Player& player, FrameMeter& meter) {
    player.openMenu(Player::Menu::Other);
    player.tap("タイトルに戻る");
    return meter.record([&] {
        player.answer("タイトルに戻りますか？", "はい");
        player.waitFor<TitleScene>();
        player.wait(kTitleOpening);
    });
}

void askForDraw(Player& player, const std::string& button) {
    player.openMenu(Player::Menu::Gacha);
    player.tap(button);
    player.answer("ガチャを開始しますか？", "はい");
}

void fuseNewestDrop(Player& player) {
    const auto& owned = *ZqData::getInstance()->mobs;
    const auto base =
        std::ranges::find_if(owned, [](const ZqObjMob* mob) { return mob->uniqId >= kFirstSpare && mob->level == 1; });
    const auto drop = std::ranges::max(
        owned, {}, [](const ZqObjMob* mob) { return mob->masterId == kFirstQuestsDrop ? int{mob->uniqId} : 0; });
    const int baseId = (*base)->uniqId;
    growthSteps::openEntry(player, "ヴァルノト強化");
    questSteps::closeHelp(player);
    growthSteps::pickCreature(player, baseId);
    growthSteps::chooseMaterials(player, {drop->uniqId});
    growthSteps::fuse(player);
}

}  // namespace

Tour takeTour(const std::filesystem::path& parent) {
    return play(
        veteran(500, 30), 1,
        [](Player& player, FrameMeter& meter) {
            Tour tour;
            tour.scenes["home"] = meter.record([&] { player.wait(kSceneFrames * Driver::kFrame); });
            tour.openings = openEveryScreen(player, meter);
            tour.scenes[kLongList] = scrollList(player, meter);
            askForDraw(player, "11連ガチャ");
            tour.scenes["eleven-draw"] = meter.record([&] { gachaSteps::watchDraw(player); });
            player.openMenu(Player::Menu::Home);
            playFirstQuest(player, meter, tour.sceneChanges);
            tour.scenes["boss battle"] = fightBoss(player, meter);
            tour.sceneChanges["title"] = returnToTitle(player, meter);
            tour.peakMegabytes = megabytes("VmHWM:");
            return tour;
        },
        parent);
}

Frames scrollShortList() {
    return play(veteran(50, 30), 1, scrollList);
}

std::vector<double> playRounds(int rounds) {
    constexpr int kTrainee = 13;
    Grant grant = veteran(0, 50);
    grant.creatures.insert(grant.creatures.end(), rounds, {.species = kTrainee});
    return play(grant, kRoundStride, [rounds](Player& player, FrameMeter& meter) {
        std::vector<double> resident;
        while (std::ssize(resident) < rounds) {
            // Recorded only to be thrown away, so that the meter's own notes do not pile up.
            meter.record([&] {
                questSteps::startSolo(player);
                Fighter(player).attackUntilResult();
                questSteps::leaveResults(player);
                fuseNewestDrop(player);
                askForDraw(player, "1回ガチャ");
                gachaSteps::watchDraw(player);
                player.openMenu(Player::Menu::Home);
            });
            resident.push_back(megabytes("VmRSS:"));
        }
        return resident;
    });
}

}  // namespace bench
