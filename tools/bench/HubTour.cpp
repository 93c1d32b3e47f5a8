/*
 * Walks a fixed table of routes through the hub and records the frames of each step under the path
 * that leads there. Each route starts at a menu entry and taps its way deeper. Help and alerts
 * that a screen brings up are closed between recordings, so their closing is not measured.
 */
#include "tools/bench/HubTour.h"

#include "Classes/ui/AlertView.h"
#include "Classes/ui/list/MobListView.h"
#include "tests/support/QuestSteps.h"

namespace bench {
namespace {

using Menu = Player::Menu;

/// Stands for the grid's first creature where a caption is expected.
constexpr const char* kCreature = "a creature";

/// An entry of the menu bar, and what is tapped after it.
struct Road {
    // Also the index into kMenuNames, whose order must therefore follow the values of Menu.
    Menu menu;
    std::vector<std::string> taps;
};

const char* const kMenuNames[] = {"home", "creatures", "skills", "gacha", "shop", "other"};

// The route that ends on a creature's details must stay last, because openEveryScreen closes those
// details after the loop.
const Road kRoads[] = {
    {Menu::Creatures, {"ユニット編成"}},
    {Menu::Creatures, {"ヴァルノト強化", kCreature, "100.050.png"}},
    {Menu::Creatures, {"ヴァルノト進化"}},
    {Menu::Creatures, {"レベル上限解放"}},
    {Menu::Creatures, {"オーバークロック"}},
    {Menu::Creatures, {"ヴァルノト売却"}},
    {Menu::Skills, {"スキル作成"}},
    {Menu::Skills, {"スキルセット", kCreature}},
    {Menu::Skills, {"スキルリスト"}},
    {Menu::Skills, {"アイテムリスト"}},
    {Menu::Gacha, {}},
    {Menu::Shop, {"voz購入"}},
    {Menu::Shop, {"アイテム購入"}},
    {Menu::Other, {"フレンド", "フレンドリスト"}},
    {Menu::Other, {"フレンド", "フレンド検索"}},
    {Menu::Other, {"フレンド", "ポイント交換"}},
    {Menu::Other, {"ユーザー情報変更"}},
    {Menu::Other, {"ヘルプ"}},
    {Menu::Home, {"101.011.png"}},
    {Menu::Home, {"101.012.png"}},
    {Menu::Home, {"101.013.png", "マーケットアイテム"}},
    {Menu::Home, {"101.013.png", "アイテム出品"}},
    {Menu::Home, {"101.013.png", "出品中アイテム"}},
    {Menu::Home, {"101.001.png", "シングル", "Time.1", "はじまりの小道", "ゲストなし"}},
    {Menu::Home, {"101.001.png", "マルチ", "Time.1", "はじまりの小道", "参 加"}},
    {Menu::Creatures, {"ヴァルノトリスト", kCreature}},
};

// Returns once the screen has settled, so a recording around it covers the whole opening.
void tap(Player& player, const std::string& target) {
    if (target == kCreature) {
        player.tap(player.waitFor<MobListView>()->getIconTable()->getIconWithIndex(0));
    } else {
        player.tap(target);
    }
    player.settle();
}

}  // namespace

FramesByName openEveryScreen(Player& player, FrameMeter& meter) {
    FramesByName openings;
    const auto open = [&](const std::string& name, const std::function<void()>& taps) {
        // The taps are made on every call, since the walk depends on them, but try_emplace keeps
        // only the first recording of a name. "creatures" comes up on several routes, and its
        // later openings are dropped.
        openings.try_emplace(name, meter.record(taps));
        questSteps::closeHelp(player);
        if (player.find<AlertView>()) player.answer("とじる");
    };
    for (const Road& road : kRoads) {
        std::string name = kMenuNames[static_cast<int>(road.menu)];
        open(name, [&] { player.openMenu(road.menu); });
        // The name grows with each tap, so the friend list is kept as "other", then "other >
        // フレンド", then "other > フレンド > フレンドリスト".
        for (const std::string& target : road.taps) open(name += " > " + target, [&] { tap(player, target); });
    }
    // The last road ends on a creature's details, which a tap anywhere closes.
    player.tapAt({375, 1000});
    player.settle();
    return openings;
}

}  // namespace bench
