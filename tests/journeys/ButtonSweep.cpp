#include "tests/journeys/ButtonSweep.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Classes/battle/quest/QuestChoiceLayer.h"
#include "Classes/growth/detail/MobStandObject.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/launch/TitleScene.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/Layout.h"
#include "Classes/ui/MainLayers.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/MainSceneHeader.h"
#include "Classes/ui/MainSceneMenu.h"
#include "Classes/ui/SpriteMenu.h"
#include "Classes/ui/SwipeView.h"
#include "Classes/ui/list/IconTable.h"
#include "Classes/ui/list/SkillDetailLayer.h"
#include "platform/scene/Director.h"
#include "platform/scene/TextInput.h"
#include "platform/scene/TouchDispatcher.h"
#include "platform/widget/ScrollView.h"

namespace {

const Rect kScreen{{0, 0}, {750, 1334}};
/// Deep enough for every flow of the hub; a loop of screens ends at those already swept.
constexpr std::size_t kDeepest = 7;
constexpr double kAftermath = 0.5;
constexpr double kStillness = 1;
/// Longer than the slowest cycle of a screen's idle motions: home shows its event banners in turn, each for a few
/// seconds.
constexpr double kIdleWatch = 12;
constexpr double kIdleGlance = 0.25;
constexpr double kEntryMotion = 1;
constexpr int kNoiseSamples = 4;
constexpr int kTriesToFindAStep = 4;
constexpr float kSamePlace = 30;
constexpr float kSwipeLength = 450;
/// Past a screen's own buttons, what a tab brings.
constexpr int kMostButtons = 40;
/// What closes an alert without agreeing to anything, best first.
const std::vector<std::string> kRefusals{"いいえ", "キャンセル", "とじる", "閉じる", "もどる", "OK"};
const std::vector<std::string> kMenuEntries{"ホーム", "ヴァルノト", "スキル", "ガチャ", "ショップ", "その他"};
constexpr const char* kGridIcon = "an icon of the grid";
constexpr const char* kSwipe = "a swipe to another page";
/// Dimmed icons cannot be picked; the first that answers counts.
constexpr int kIconsToTry = 25;
constexpr const char* kSparkle = "100.000_";
constexpr const char* kHeaderStrip = "100.003.png";
constexpr const char* kBeside = "beside the window";
/// What leads back from a screen, best first.
const std::vector<std::string> kWaysBack{"100.070.png", "とじる", "閉じる", "キャンセル", "もどる", kBeside};
/// Spots on a standing creature, which answers taps on the middle of the screen.
const std::vector<Vec2> kFigureSpots{{375, 700}, {300, 800}, {450, 600}, {375, 900}};
/// Spots that are usually beside a window, for the screens that close on a touch there.
const std::vector<Vec2> kBesideSpots{{30, 1000}, {720, 1000}, {30, 300}, {720, 300}, {375, 1300}, {375, 150}};

std::string classOf(const Node& node) {
    return Query::className(typeid(node));
}

/// The game's screen that holds the node; "frame" for the header and the menu bar, "hub" for what a screen has put on
/// the hub itself (its corner buttons), or else the scene's class.
std::string ownerOf(const Node& node) {
    const Node* outer = &node;
    for (; outer; outer = outer->getParent()) {
        if (dynamic_cast<const MainSceneHeader*>(outer) || dynamic_cast<const MainSceneMenu*>(outer)) return "frame";
        if (dynamic_cast<const MainLayers*>(outer)) return classOf(*outer);
        if (dynamic_cast<const MainScene*>(outer)) return "hub";
    }
    const Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? classOf(*scene) : "";
}

void collectScreens(const Node& node, std::vector<const MainLayers*>& screens) {
    if (!node.isVisible()) return;
    // The hub keeps the screens of its history as its children, emptied, at the current screen's depth.
    const auto* hub = dynamic_cast<const MainScene*>(node.getParent());
    if (hub && node.getLocalZOrder() == z::Screen && &node != hub->currentLayer) return;
    if (const auto* screen = dynamic_cast<const MainLayers*>(&node)) screens.push_back(screen);
    for (const Node* child : node.getChildren()) collectScreens(*child, screens);
}

std::vector<const MainLayers*> screensOnStage() {
    std::vector<const MainLayers*> screens;
    if (const Scene* scene = Director::getInstance()->getRunningScene()) collectScreens(*scene, screens);
    return screens;
}

const AlertView* frontAlert(const Node& node) {
    const AlertView* found = nullptr;
    for (const Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (const auto* alert = dynamic_cast<const AlertView*>(child)) found = alert;
        if (const AlertView* inner = frontAlert(*child)) found = inner;
    }
    return found;
}

const AlertView* frontAlert() {
    const Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? frontAlert(*scene) : nullptr;
}

Rect boxOf(const Node& node) {
    return node.getNodeToWorldTransform().apply(Rect({}, node.getContentSize()));
}

const ScrollView* listOf(const Node& node) {
    for (const Node* outer = node.getParent(); outer; outer = outer->getParent()) {
        if (const auto* list = dynamic_cast<const ScrollView*>(outer)) return list;
    }
    return nullptr;
}

/// The text on a button, or else its picture.
std::string labelOf(const Node& node) {
    for (const Node* child : node.getChildren()) {
        if (dynamic_cast<const Label*>(child) && !captionOf(*child).empty()) return captionOf(*child);
    }
    return captionOf(node);
}

/// Whether a tap on its middle reaches it, as far as lists, the menu bar and the header allow.
bool isInView(const SpriteMenu& button, bool inHub) {
    // The strip that keeps rows scrolled under the header from taps is no button.
    if (captionOf(button) == kHeaderStrip) return false;
    const Vec2 middle = boxOf(button).center();
    if (!kScreen.containsPoint(middle)) return false;
    if (const ScrollView* list = listOf(button); list && !list->getViewRect().containsPoint(middle)) return false;
    const bool underMenuBar = middle.y < kMenuBarHeight;
    const bool menuBarReachable = std::ranges::any_of(TouchDispatcher::reachableNodes(), [](const Node* node) {
        return dynamic_cast<const MainSceneMenu*>(node) != nullptr;
    });
    return inHub || !underMenuBar || !menuBarReachable;
}

/// The page of a row of pages that shows now, if any does.
const Node* pageInView(const SwipeView& pager) {
    const auto& pages = pager.getChildren();
    const auto shown = std::ranges::find_if(pages, [](const Node* page) {
        return page->isVisible() && boxOf(*page).containsPoint({kScreen.size.width / 2, boxOf(*page).center().y});
    });
    return shown == pages.end() ? nullptr : *shown;
}

/// For a button on a page after the first of a row of pages, which page it is on: the pages often hold alike buttons.
std::string pageOf(const Node& button) {
    for (const Node* page = &button; page->getParent(); page = page->getParent()) {
        if (!dynamic_cast<const SwipeView*>(page->getParent())) continue;
        const auto& pages = page->getParent()->getChildren();
        const auto number = std::ranges::find(pages, page) - pages.begin();
        return number == 0 ? "" : fmt::format(" (page {})", number + 1);
    }
    return "";
}

bool isWayBack(const std::string& name) {
    return std::ranges::find(kWaysBack, name) != kWaysBack.end();
}

std::string oneLine(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    const auto first = text.find_first_not_of(' ');
    text = first == std::string::npos ? "" : text.substr(first);
    constexpr std::size_t kLongest = 60;
    if (text.size() > kLongest) {
        std::size_t cut = kLongest;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "…";
    }
    return text;
}

/// The screens that the game closes on a touch anywhere outside their buttons.
bool closesOnATouchBeside(const Node& screen) {
    return dynamic_cast<const QuestChoiceLayer*>(&screen) || dynamic_cast<const MobStatusLayer*>(&screen) ||
           dynamic_cast<const SkillDetailLayer*>(&screen);
}

/// Whether the node is part of a standing creature, whose hop and glowing floor never stop: a slow hop can move in
/// the moment of a tap and stay still in a moment of watching.
bool isOnAFigure(const Node& node) {
    for (const Node* outer = &node; outer; outer = outer->getParent()) {
        if (dynamic_cast<const MobStandObject*>(outer)) return true;
    }
    return false;
}

/// Whether the node belongs to the header or the menu bar, whose lit entry and stamina clock move by themselves.
bool isInFrame(const Node& node) {
    for (const Node* outer = &node; outer; outer = outer->getParent()) {
        if (dynamic_cast<const MainSceneHeader*>(outer) || dynamic_cast<const MainSceneMenu*>(outer)) return true;
    }
    return false;
}

}  // namespace

void ButtonSweep::sweep() {
    sweepScreen({});
}

void ButtonSweep::sweepScreen(const Path& path) {
    awaitCalm();
    // Rows and buttons slide in disabled.
    player_.wait(kEntryMotion);
    const std::string screen = frontScreen();
    swept_.insert(keyOf(screen));
    watchIdleMotion(headingOf(screen));
    player_.shot(screen);
    outcomes_.emplace_back(headingOf(screen), std::vector<Outcome>{});
    const std::size_t row = outcomes_.size() - 1;
    // A tab or a toggle may bring other buttons, so the list is read again after each tap.
    std::set<std::string> tapped;
    std::vector<Button> here = buttonsOf(screen);
    for (int taps = 0; taps < kMostButtons; ++taps) {
        const auto next =
            std::ranges::find_if(here, [&](const Button& button) { return !tapped.contains(button.name); });
        if (next == here.end()) break;
        const Button button = *next;
        tapped.insert(button.name);
        // The state that excuses an idle button is the one before the tap.
        std::string excuse =
            excuse_ && !button.disabled ? excuse_(outcomes_[row].first, button.name, button.point) : "";
        outcomes_[row].second.push_back(tapAndSee(button));
        outcomes_[row].second.back().excuse = std::move(excuse);
        Path further = path;
        further.push_back({button.name, outcomes_[row].second.back().point});
        further.back().swipe = button.swipe;
        visitWhatOpened(screen, further);
        if (!comeBackTo(screen, path)) {
            const auto isLeft = [&](const Button& other) {
                return !tapped.contains(other.name) && !isWayBack(other.name);
            };
            if (std::ranges::any_of(here, isLeft)) {
                unreachable_.push_back(fmt::format("{}, after \"{}\"", headingOf(screen), button.name));
            }
            break;
        }
        player_.wait(kEntryMotion);
        here = buttonsOf(screen);
    }
}

/// Sweeps whatever new screen the tap has brought to the front, and what lies under it once that is closed.
void ButtonSweep::visitWhatOpened(const std::string& screen, const Path& path) {
    constexpr int kMostSteps = 8;
    for (int steps = 0; steps < kMostSteps && player_.hub(); ++steps) {
        closeAlerts();
        awaitCalm();
        const std::string front = frontScreen();
        if (front == screen) return;
        if (!swept_.contains(keyOf(front)) && path.size() <= kDeepest) {
            sweepScreen(path);
            if (!comeBackTo(front, path)) return;
        }
        if (!stepBack()) return;
    }
}

/// Notes the kinds of node that change on the screen while nobody touches it, however slowly.
void ButtonSweep::watchIdleMotion(const std::string& heading) {
    std::set<std::string>& kinds = idleKinds_[heading];
    Look before = look();
    for (double watched = 0; watched < kIdleWatch; watched += kIdleGlance) {
        player_.wait(kIdleGlance);
        const Look now = look();
        for (const auto& [node, line] : now.lines) {
            const auto was = before.lines.find(node);
            if (was == before.lines.end() || was->second != line) kinds.insert(now.kinds.at(node));
        }
        for (const auto& [node, line] : before.lines) {
            if (!now.lines.contains(node)) kinds.insert(before.kinds.at(node));
        }
        before = now;
    }
}

/// Until the screens on stage and any alert stay as they are for a moment.
void ButtonSweep::awaitCalm() {
    constexpr int kMostRounds = 10;
    player_.settle();
    for (int rounds = 0; rounds < kMostRounds; ++rounds) {
        const Look before = lookAtScreens();
        player_.wait(kAftermath);
        player_.settle();
        const Look after = lookAtScreens();
        if (after.screens == before.screens && after.alert == before.alert && after.scene == before.scene) return;
    }
}

ButtonSweep::Outcome ButtonSweep::tapAndSee(const Button& button) {
    if (button.disabled) return {.button = button.name, .what = "disabled, not tapped", .tapped = false};
    if (button.name != kGridIcon) return tapAndSee(button, button.point);
    Outcome outcome;
    for (std::size_t dimmed = 0; dimmed < button.others.size(); ++dimmed) {
        outcome = tapAndSee(button, button.others[dimmed]);
        if (!outcome.didNothing) {
            if (dimmed > 0) outcome.button = fmt::format("{} (#{}; those before it are dimmed)", kGridIcon, dimmed + 1);
            return outcome;
        }
    }
    return outcome;
}

ButtonSweep::Outcome ButtonSweep::tapAndSee(const Button& button, Vec2 point) {
    player_.settle();
    // What moves by itself while nobody touches the screen says nothing of a tap.
    Look before = look();
    std::set<const Node*> restless;
    for (int samples = 0; samples < kNoiseSamples; ++samples) {
        player_.wait(kStillness / kNoiseSamples);
        const Look now = look();
        for (const auto& [node, line] : now.lines) {
            const auto was = before.lines.find(node);
            if (was == before.lines.end() || was->second != line) restless.insert(node);
        }
        before = now;
    }
    server_.clearRequests();
    touch(button, point);
    awaitCalm();
    const int alike = button.alike - static_cast<int>(button.others.size());
    Outcome outcome{.button = alike > 1 ? fmt::format("{} (1 of {} alike)", button.name, alike) : button.name,
                    .point = point};
    const std::set<std::string> none;
    const auto idle = idleKinds_.find(headingOf(frontScreen()));
    outcome.what = describeChange(before, look(), restless, idle == idleKinds_.end() ? none : idle->second);
    const std::vector<std::string> requests = server_.requests();
    if (!requests.empty()) {
        std::string paths;
        for (const std::string& request : requests) paths += (paths.empty() ? "" : " ") + request;
        outcome.what += (outcome.what.empty() ? "" : "; ") + ("asks " + paths);
    }
    // Beside a window is no button: many a dialog only holds the touch there, but some must close on it.
    if (button.name == kBeside) {
        outcome.didNothing = button.mustClose && !outcome.what.starts_with("back to");
        if (outcome.didNothing)
            outcome.what = "DOES NOT CLOSE (" + (outcome.what.empty() ? "nothing" : outcome.what) + ")";
    } else {
        outcome.didNothing = outcome.what.empty();
    }
    if (outcome.what.empty()) outcome.what = outcome.didNothing ? "NOTHING" : "nothing";
    return outcome;
}

std::string ButtonSweep::describeChange(const Look& before, const Look& after, const std::set<const Node*>& restless,
                                        const std::set<std::string>& idleKinds) const {
    if (after.scene != before.scene) return "scene " + after.scene;
    if (!after.alert.empty() && after.alert != before.alert) return "alert 「" + after.alert + "」";
    if (after.screens != before.screens) {
        const std::string front = after.screens.empty() ? "?" : after.screens.back();
        const bool backwards = std::ranges::find(before.screens, front) != before.screens.end() &&
                               after.screens.size() < before.screens.size();
        return (backwards ? "back to " : "opens ") + front;
    }
    std::size_t changed = 0;
    for (const auto& [node, line] : after.lines) {
        const auto was = before.lines.find(node);
        const bool isIdle = restless.contains(node) || idleKinds.contains(after.kinds.at(node));
        changed += !isIdle && (was == before.lines.end() || was->second != line);
    }
    for (const auto& [node, line] : before.lines) {
        const bool isIdle = restless.contains(node) || idleKinds.contains(before.kinds.at(node));
        changed += !isIdle && !after.lines.contains(node);
    }
    return changed == 0 ? "" : fmt::format("changes the screen ({} nodes)", changed);
}

std::vector<ButtonSweep::Button> ButtonSweep::buttonsOf(const std::string& screen) const {
    std::vector<Button> buttons;
    std::vector<Rect> boxes;
    // Alike rows share the first one's entry, which is the one that the caller goes on to mark.
    const auto add = [&](std::string name, Vec2 point) -> Button& {
        const auto same = std::ranges::find(buttons, name, &Button::name);
        if (same != buttons.end()) {
            ++same->alike;
            return *same;
        }
        return buttons.emplace_back(Button{std::move(name), point});
    };
    bool closesBeside = false;
    bool mustClose = false;
    // The header and the menu bar are the same on every screen, so they count as home's.
    const bool withFrame = screen == "HomeLayer";
    const MainScene* hub = player_.hub();
    const bool isCurrent = hub && hub->currentLayer && classOf(*hub->currentLayer) == screen;
    for (Node* node : TouchDispatcher::reachableNodes()) {
        const std::string owner = ownerOf(*node);
        if (owner != screen && !(withFrame && owner == "frame") && !(isCurrent && owner == "hub")) continue;
        if (const auto* button = dynamic_cast<const SpriteMenu*>(node)) {
            const Rect box = boxOf(*button);
            // A button in front of this one would take a tap on its middle.
            const bool covered =
                std::ranges::any_of(boxes, [&](const Rect& front) { return front.containsPoint(box.center()); });
            boxes.push_back(box);
            if (covered || !isInView(*button, owner == "frame")) continue;
            Button& entry = add(oneLine(labelOf(*button)) + pageOf(*button), box.center());
            // Of alike rows, one that answers is enough to tap.
            if (entry.alike == 1)
                entry.disabled = !button->getEnable();
            else if (entry.disabled && button->getEnable())
                entry = Button{entry.name, box.center(), entry.alike};
        } else if (dynamic_cast<const MobStandObject*>(node)) {
            const auto free = std::ranges::find_if(kFigureSpots, [&](Vec2 spot) {
                return std::ranges::none_of(boxes, [&](const Rect& box) { return box.containsPoint(spot); });
            });
            if (free != kFigureSpots.end()) add("the creature's figure", *free);
        } else if (const auto* pager = dynamic_cast<const SwipeView*>(node)) {
            if (const Node* page = pageInView(*pager)) {
                // From the last page, the way is back.
                const bool isLast = pager->getIndex() + 1 >= std::ssize(pager->getChildren());
                add(kSwipe, boxOf(*page).center()).swipe = isLast ? -1 : 1;
            }
        } else if (const auto* grid = dynamic_cast<const IconTable*>(node)) {
            for (int index = 0; index < kIconsToTry; ++index) {
                const Node* icon = grid->getIconWithIndex(index);
                if (!icon || !grid->getViewRect().containsPoint(centreOf(*icon))) break;
                if (std::ranges::any_of(boxes,
                                        [&](const Rect& front) { return front.containsPoint(centreOf(*icon)); })) {
                    continue;
                }
                add(kGridIcon, centreOf(*icon)).others.push_back(centreOf(*icon));
            }
        } else if (dynamic_cast<const MainSceneMenu*>(node)) {
            for (std::size_t entry = 0; entry < kMenuEntries.size(); ++entry) {
                add("menu bar " + kMenuEntries[entry], {(static_cast<float>(entry) + 0.5f) * 125, kMenuBarHeight / 2});
            }
        } else if (dynamic_cast<const MainLayers*>(node)) {
            closesBeside = true;
            mustClose = mustClose || closesOnATouchBeside(*node);
        }
    }
    // What is picked in a grid changes what the other buttons do, so the grid comes first; a page turn changes what
    // the page shows, so it comes after the buttons of the page; the ways back come last.
    std::ranges::stable_sort(buttons, {}, [](const Button& button) {
        const auto way = std::ranges::find(kWaysBack, button.name);
        if (way != kWaysBack.end()) return 2 + static_cast<int>(way - kWaysBack.begin());
        return button.swipe != 0 ? 1 : 0;
    });
    std::ranges::stable_partition(buttons, [](const Button& button) { return button.name == kGridIcon; });
    if (closesBeside) {
        const auto free = std::ranges::find_if(kBesideSpots, [&](Vec2 spot) {
            return std::ranges::none_of(boxes, [&](const Rect& box) { return box.containsPoint(spot); });
        });
        if (free != kBesideSpots.end()) add(kBeside, *free).mustClose = mustClose;
    }
    return buttons;
}

std::string ButtonSweep::frontScreen() const {
    const std::vector<const MainLayers*> screens = screensOnStage();
    if (!screens.empty()) return classOf(*screens.back());
    const Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? classOf(*scene) : "";
}

bool ButtonSweep::isHome() const {
    return isOn("HomeLayer");
}

std::string ButtonSweep::headingOf(const std::string& screen) const {
    const MainScene* hub = player_.hub();
    const RefVector<Node> titles = hub ? hub->getChildrenByTag(tag::Title) : RefVector<Node>{};
    const std::string title = titles.empty() ? "" : captionOf(*titles.back());
    return title.empty() || !hub->currentLayer || classOf(*hub->currentLayer) != screen
               ? screen
               : fmt::format("{} 「{}」", screen, title);
}

/// One class serves several lists and states, so a screen is the same when its title and its buttons are.
std::string ButtonSweep::keyOf(const std::string& screen) const {
    std::string key = headingOf(screen);
    std::set<std::string> names;
    for (const Button& button : buttonsOf(screen)) names.insert(button.name);
    for (const std::string& name : names) key += '|' + name;
    return key;
}

bool ButtonSweep::isOn(const std::string& screen) const {
    const MainScene* hub = player_.hub();
    return hub && !frontAlert() && frontScreen() == screen;
}

ButtonSweep::Look ButtonSweep::look() const {
    Look seen = lookAtScreens();
    for (const Node* node : player_.findAll(Query("anything", [](const Node&) { return true; }))) {
        if (isInFrame(*node) || isOnAFigure(*node) || captionOf(*node).starts_with(kSparkle)) continue;
        // A toggle may only change its tint or its opacity.
        const Color color = node->getColor();
        const Vec2 middle = centreOf(*node);
        seen.kinds[node] = classOf(*node) + ' ' + captionOf(*node);
        seen.lines[node] = fmt::format("{:.0f} {:.0f} {} {},{},{} {}", middle.x, middle.y, captionOf(*node), color.r,
                                       color.g, color.b, node->getOpacity());
    }
    return seen;
}

ButtonSweep::Look ButtonSweep::lookAtScreens() const {
    Look seen;
    if (const Scene* scene = Director::getInstance()->getRunningScene()) {
        const auto& children = scene->getChildren();
        seen.scene = classOf(children.empty() ? static_cast<const Node&>(*scene) : *children.front());
    }
    for (const MainLayers* screen : screensOnStage()) seen.screens.push_back(classOf(*screen));
    if (const AlertView* alert = frontAlert()) seen.alert = oneLine(alert->getTitle() + ": " + alert->getMessage());
    return seen;
}

bool ButtonSweep::comeBackTo(const std::string& screen, const Path& path) {
    closeAlerts();
    for (int steps = 0; steps < 4 && !isOn(screen) && player_.hub(); ++steps) {
        if (!stepBack()) break;
        closeAlerts();
    }
    return isOn(screen) || (reach(path) && isOn(screen));
}

bool ButtonSweep::reach(const Path& path) {
    goHome();
    for (const Button& step : path) {
        closeAlerts();
        std::optional<Vec2> point;
        // A button may still be sliding in, or wait for its list.
        for (int tries = 0; tries < kTriesToFindAStep && !point; ++tries) {
            player_.wait(kEntryMotion);
            point = findStep(step);
        }
        if (!point) return false;
        touch(step, *point);
        awaitCalm();
    }
    player_.wait(kEntryMotion);
    return true;
}

/// Where the step's button is now: by its name, or by its place if its label has changed. Icons of a grid are told
/// apart by their place alone.
std::optional<Vec2> ButtonSweep::findStep(const Button& step) const {
    const auto isNear = [&](Vec2 point) {
        const Vec2 apart = point - step.point;
        return std::abs(apart.x) + std::abs(apart.y) < kSamePlace;
    };
    const std::vector<Button> here = buttonsOf(frontScreen());
    for (const Button& button : here) {
        if (button.disabled) continue;
        if (step.name == kGridIcon && button.name == kGridIcon && std::ranges::any_of(button.others, isNear)) {
            return step.point;
        }
        if (step.name != kGridIcon && button.name == step.name) return button.point;
    }
    for (const Button& button : here) {
        if (!button.disabled && step.name != kGridIcon && isNear(button.point)) return button.point;
    }
    return std::nullopt;
}

void ButtonSweep::goHome() {
    if (!player_.hub()) monkey_.findWayOut();
    if (player_.sees(Query::of<TitleScene>())) player_.logIn();
    closeAlerts();
    for (int tries = 0; tries < 6 && !isHome(); ++tries) {
        if (!stepBack()) player_.openMenu(Player::Menu::Home);
        closeAlerts();
    }
    if (!isHome()) monkey_.findWayOut();
    player_.settle();
}

void ButtonSweep::closeAlerts() {
    for (int alerts = 0; alerts < 6 && frontAlert(); ++alerts) {
        player_.settle();
        player_.wait(kAftermath);
        const Query alert = Query::of<AlertView>();
        const auto refusal = std::ranges::find_if(
            kRefusals, [&](const std::string& text) { return player_.sees(Query(text).in(alert)); });
        if (refusal == kRefusals.end()) {
            const std::vector<Node*> buttons = player_.findAll(Query::of<SpriteMenu>().in(alert));
            if (buttons.empty()) {
                throw std::runtime_error("an alert has no button to close it: " + lookAtScreens().alert);
            }
            player_.tapAt(centreOf(*buttons.front()));
        } else {
            player_.tap(Query(*refusal).in(alert));
        }
        player_.settle();
        player_.wait(kAftermath);
    }
}

/// One step towards home: the back button, or whatever closes the window in front.
bool ButtonSweep::stepBack() {
    const std::string front = frontScreen();
    if (TextInput::focused()) player_.type("");
    const std::vector<Button> buttons = buttonsOf(front);
    for (const std::string& way : kWaysBack) {
        const auto found = std::ranges::find(buttons, way, &Button::name);
        if (found == buttons.end()) continue;
        tapButton(*found);
        awaitCalm();
        return true;
    }
    return false;
}

/// Taps the button there, or drags its row of pages.
void ButtonSweep::touch(const Button& button, Vec2 point) {
    if (button.swipe == 0) return player_.tapAt(point);
    const Vec2 half{kSwipeLength / 2 * static_cast<float>(button.swipe), 0};
    player_.drag(point + half, point - half);
}

void ButtonSweep::tapButton(const Button& button) {
    player_.settle();
    player_.tapAt(button.point);
}

int ButtonSweep::buttonsTapped() const {
    int count = 0;
    for (const auto& [screen, taps] : outcomes_)
        count += static_cast<int>(std::ranges::count(taps, true, &Outcome::tapped));
    return count;
}

std::string ButtonSweep::table() const {
    std::string text;
    for (const auto& [screen, taps] : outcomes_) {
        text += fmt::format("{} ({} buttons)\n", screen, taps.size());
        for (const Outcome& tap : taps) {
            const std::string excuse = tap.didNothing && !tap.excuse.empty() ? " (idle " + tap.excuse + ")" : "";
            text += fmt::format("    {:<40} {}{}\n", tap.button, tap.what, excuse);
        }
    }
    return text;
}
