#include <sstream>

#include "Classes/growth/fusion/MobMixLayer.h"
#include "Classes/growth/skill/SkillMakeLayer.h"
#include "Classes/growth/unit/MobUnitLayer.h"
#include "Classes/launch/home/MissionLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/SpriteMenu.h"
#include "Classes/ui/SwipeView.h"
#include "Classes/ui/icon/IconOption.h"
#include "Classes/ui/list/IconTable.h"
#include "common/Growth.h"
#include "platform/widget/EditBox.h"

#include "tests/journeys/ButtonSweep.h"
#include "tests/support/Holdings.h"
#include "tests/support/Journey.h"

namespace {

/// Buttons that are meant to do nothing, each in the state given, which is checked on the screen before the tap.
struct Idle {
    const char* screen;
    const char* button;
    const char* reason;
    /// Given where the button is to be tapped.
    std::function<bool(Player&, engine::Vec2)> holds;
};

/// The picture of a fusion's empty material slot, and the tint of a tab that does not show.
constexpr const char* kEmptySlot = "100.050.png";
constexpr engine::Color kUnselectedTab{100, 100, 100};

/// For a button that the game leaves idle in every state.
bool always(Player&, engine::Vec2) {
    return true;
}

std::vector<engine::Node*> picturesOf(Player& player, const std::string& picture, const Query& screen) {
    return player.findAll(Query(picture, [&](const engine::Node& node) {
                              return dynamic_cast<const SpriteMenu*>(&node) && captionOf(node) == picture;
                          }).in(screen));
}

engine::Rect boxOf(const engine::Node& node) {
    return node.getNodeToWorldTransform().apply(engine::Rect({}, node.getContentSize()));
}

/// The icons of the screen's grid that can be seen.
std::vector<const engine::Node*> iconsInView(Player& player) {
    std::vector<const engine::Node*> icons;
    for (const engine::Node* node : player.findAll(Query::of<IconTable>())) {
        const auto* grid = dynamic_cast<const IconTable*>(node);
        for (int index = 0; const engine::Node* icon = grid->getIconWithIndex(index); ++index) {
            if (grid->getViewRect().containsPoint(centreOf(*icon))) icons.push_back(icon);
        }
    }
    return icons;
}

const std::vector<Idle>& idleButtons() {
    static const std::vector<Idle> rows{
        {"QuestSearchLayer", "決 定", "with the word's box empty",
         [](Player& player, engine::Vec2) {
             const std::vector<engine::Node*> boxes = player.findAll(Query::of<engine::EditBox>());
             return !boxes.empty() && std::ranges::all_of(boxes, [](const engine::Node* box) {
                 return dynamic_cast<const engine::EditBox*>(box)->getText().empty();
             });
         }},
        // The sweep follows no link of a page.
        {"WebDialog", "もどる", "with no page behind the first", always},
        {"MobMixLayer", "スタート", "with no material",
         [](Player& player, engine::Vec2) {
             return std::ssize(picturesOf(player, kEmptySlot, Query::of<MobMixLayer>())) == common::kMaxFusionMaterials;
         }},
        {"MixSelectLayer", "an icon of the grid",
         "with every creature in view dimmed: the base, locked creatures and unit members cannot be ticked",
         [](Player& player, engine::Vec2) {
             const std::vector<const engine::Node*> icons = iconsInView(player);
             return !icons.empty() && std::ranges::all_of(icons, [](const engine::Node* icon) {
                 return icon->getOpacity() == kDimmedOpacity;
             });
         }},
        {"SkillMakeLayer", "101.113.png", "on an option slot that is empty",
         [](Player& player, engine::Vec2 point) {
             const std::vector<engine::Node*> slots = picturesOf(player, "101.113.png", Query::of<SkillMakeLayer>());
             return std::ranges::any_of(slots, [&](const engine::Node* slot) {
                 return boxOf(*slot).containsPoint(point) && slot->getChildren().empty();
             });
         }},
        {"SkillBaseSelectLayer", "セレクト", "with no item to pick",
         [](Player& player, engine::Vec2) { return iconsInView(player).empty(); }},
        {"MissionLayer", "デイリー", "on the tab that is already shown",
         [](Player& player, engine::Vec2) {
             const std::vector<engine::Node*> tabs = player.findAll(Query("デイリー").in(Query::of<MissionLayer>()));
             return !tabs.empty() && tabs.front()->getParent()->getColor() != kUnselectedTab;
         }},
        // A button for the sake of its long press.
        {"EvoListLayer", "Lv", "the base's icon, which answers a long press only", always},
        {"SkillMobLayer", "the creature's figure", "as it is given no touch callback there", always},
        {"HomeLayer", "the creature's figure", "as it is given no touch callback there", always},
        {"HomeLayer", "menu bar ホーム", "the menu entry of the screen that shows", always},
        {"MobUnitLayer", "the creature's figure", "on a unit of fewer than two members",
         [](Player& player, engine::Vec2) {
             const std::vector<engine::Node*> pagers =
                 player.findAll(Query::of<SwipeView>().in(Query::of<MobUnitLayer>()));
             if (pagers.empty()) return false;
             const int unit = dynamic_cast<const SwipeView*>(pagers.front())->getIndex();
             const RefVector<ZqObjMob>* members = ZqData::getInstance()->getUnitWithIndex(unit);
             return !members || members->size() < 2;
         }},
    };
    return rows;
}

/// Why the button is idle now, if it is meant to be.
std::string excuseFor(Player& player, const std::string& screen, const std::string& button, engine::Vec2 point) {
    for (const Idle& idle : idleButtons()) {
        if (screen.starts_with(idle.screen) && button.starts_with(idle.button) && idle.holds(player, point)) {
            return idle.reason;
        }
    }
    return "";
}

/// A sweep that stays near home proves little: these lie at the ends of the hub's flows, for one player or the other.
constexpr const char* kFarScreens[] = {
    "QuestUnitSelectLayer", "QuestGuestLayer", "SpecupMobLayer",      "UnlimitMobLayer",  "EvoListLayer",
    "MobMixLayer",          "SkillMakeLayer",  "SkillSetSelectLayer", "SkillDetailLayer", "ShopItemListLayer",
    "MarketListLayer",      "FriendListLayer", "UserSettingLayer",    "MissionLayer",     "InfoDetail",
};

}  // namespace

// Every button of every screen that can be reached from home leads somewhere real: it is tapped, and something must
// come of it. A rich player and a new one see different screens: locked menus, empty lists, refusals.
TEST_F(Journey, Buttons) {
    const auto sweepAs = [&](const std::string& device, const TestServer::Account& account) {
        play(device, [&](Player& player) {
            player.logIn(account);
            ButtonSweep sweep(player, server, 1,
                              [&](const std::string& screen, const std::string& button, engine::Vec2 point) {
                                  return excuseFor(player, screen, button, point);
                              });
            sweep.sweep();
            fmt::print("{}: {} screens swept, {} buttons tapped\n{}", device, sweep.outcomes().size(),
                       sweep.buttonsTapped(), sweep.table());
            std::string findings;
            // What the sweep spent on the way can keep it from coming back: that is no fault of the game's.
            for (const std::string& screen : sweep.unreachable()) fmt::print("Not swept to the end: {}\n", screen);
            for (const auto& [screen, taps] : sweep.outcomes()) {
                for (const ButtonSweep::Outcome& tap : taps) {
                    if (tap.didNothing && tap.excuse.empty()) {
                        findings += fmt::format("{}: on {}, \"{}\" did nothing\n", device, screen, tap.button);
                    }
                }
            }
            remember(device, findings);
            std::string screens;
            for (const auto& [screen, taps] : sweep.outcomes()) screens += screen.substr(0, screen.find(' ')) + ' ';
            remember(device + "-screens", screens);
        });
        return recall(device);
    };
    // A failure noted before a launch would end that launch at once, so the findings wait for both.
    // One after the other, the rich player first: the operands of a + may be run in either order.
    std::string findings = sweepAs("rich", server.makeAccount({.residentFriends = true, .grant = richGrant()}));
    findings += sweepAs("new", server.makeAccount({.residentFriends = true}));
    std::istringstream lines(findings);
    for (std::string finding; std::getline(lines, finding);) ADD_FAILURE() << finding;
    const std::string reached = recall("rich-screens") + recall("new-screens");
    for (const char* screen : kFarScreens) {
        EXPECT_NE(reached.find(std::string(screen) + ' '), std::string::npos) << screen << " was not swept";
    }
}
