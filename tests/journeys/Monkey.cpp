#include "tests/journeys/Monkey.h"

#include "Classes/launch/TitleScene.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/MainSceneMenu.h"
#include "Classes/ui/MainSceneTouch.h"
#include "Classes/ui/SpriteMenu.h"
#include "platform/scene/Director.h"
#include "platform/scene/TextInput.h"
#include "platform/scene/TouchDispatcher.h"
#include "platform/widget/ScrollView.h"
#include "tests/support/LongFrame.h"

namespace {

const Rect kScreen{{0, 0}, {750, 1334}};
/// Frames are long, as on a slow machine: a touch then costs a few of them.
constexpr double kLongFrame = 0.2;
constexpr double kLongPress = 0.6;
constexpr int kTouchesBetweenDrawings = 100;
/// Enough to play the tutorial's battle, which cannot be left, by chance.
constexpr int kMostTouchesOnTheWayOut = 1500;

const std::vector<std::string> kWords{"",          "1",      "7",        "500",      "99999999999",
                                      "100000003", "とけい", "abcd1234", "' \"%s{}<"};
/// What leads outwards, best first.
const std::vector<std::string> kWaysOut{"とじる", "はい", "クエストを中断する", "800.000.png", "確 認"};

TouchDispatcher& touches() {
    return Director::getInstance()->getTouchDispatcher();
}

/// The part of the screen in which the node is likely to take a touch; empty when there is none.
Rect areaOf(const Node& node) {
    if (dynamic_cast<const MainSceneTouch*>(&node)) return {};
    if (dynamic_cast<const MainSceneMenu*>(&node)) return {{0, 0}, {kScreen.size.width, kMenuBarHeight}};
    if (const auto* view = dynamic_cast<const ScrollView*>(&node)) return view->getViewRect();
    const Rect box = node.getNodeToWorldTransform().apply(Rect({}, node.getContentSize()));
    const auto* button = dynamic_cast<const SpriteMenu*>(&node);
    if (!button) return box.size.width > 0 ? box : kScreen;
    return button->getEnable() && kScreen.containsPoint(box.center()) ? Rect(box.center(), {1, 1}) : Rect();
}

/// The text on a button, or else its picture.
std::string labelOf(const Node& node) {
    for (const Node* child : node.getChildren()) {
        if (dynamic_cast<const Label*>(child)) return captionOf(*child);
    }
    return captionOf(node);
}

}  // namespace

std::vector<Monkey::Target> Monkey::targets() {
    std::vector<Target> found;
    for (Node* node : TouchDispatcher::reachableNodes()) {
        const Rect area = areaOf(*node);
        if (area.size.width <= 0) continue;
        const Node* screen = node;
        while (screen->getParent() && !dynamic_cast<const MainLayers*>(screen)) screen = screen->getParent();
        found.push_back({node, area, typeid(*screen).name() + (typeid(*node).name() + labelOf(*node))});
    }
    return found;
}

void Monkey::romp(int count) {
    for (int made = 1; made <= count; ++made) {
        touch(aim());
        if (TextInput::focused() && !oneIn(4)) player_.type(kWords[roll(std::ssize(kWords))]);
        if (oneIn(150)) interrupt();
        pause();
        noteScreens(*Director::getInstance()->getRunningScene());
        if (made % kTouchesBetweenDrawings == 0) player_.runtime().drawFrame();
    }
}

Vec2 Monkey::aim() {
    const std::vector<Target> all = targets();
    if (all.empty() || oneIn(12)) return pointIn(kScreen);
    // Each target draws a lot; the lowest wins. A list has many rows to offer, and consent leads deeper, so
    // those wear out more slowly.
    const Target* chosen = nullptr;
    int lowest = std::numeric_limits<int>::max();
    for (const Target& target : all) {
        const bool consents = target.name.ends_with("はい") || target.name.ends_with("スタート");
        const int wear = consents || dynamic_cast<const ScrollView*>(target.node) ? 1 : 6;
        const int lot = (1 + roll(100)) * (3 + wear * timesTouched_[target.name]);
        if (lot >= lowest) continue;
        lowest = lot;
        chosen = &target;
    }
    ++timesTouched_[chosen->name];
    return pointIn(chosen->area);
}

Vec2 Monkey::pointIn(const Rect& area) {
    const auto along = [this](float length) { return length * static_cast<float>(roll(1000)) / 1000; };
    return area.origin + Vec2{along(area.size.width), along(area.size.height)};
}

void Monkey::touch(Vec2 point) {
    const int kind = roll(100);
    if (kind < 12) return doubleTap(point);
    if (kind < 24) return drag(point);
    touches().began(point);
    pass(kind < 32 ? kLongPress : Driver::kFrame);
    touches().ended(point);
}

// The second tap may fall in the same frame, before any reply to the first, and on another button.
void Monkey::doubleTap(Vec2 point) {
    touches().began(point);
    touches().ended(point);
    pass(Driver::kFrame * roll(3) * roll(6));
    if (oneIn(2)) point = aim();
    touches().began(point);
    touches().ended(point);
}

void Monkey::drag(Vec2 from) {
    const Vec2 way = pointIn({{-500, -700}, {1000, 1400}});
    touches().began(from);
    for (const float part : {0.3f, 1.0f}) {
        playFrameOf(3 * Driver::kFrame);
        touches().moved(from + way * part);
    }
    if (oneIn(4)) pass(kLongPress);
    touches().ended(from + way);
}

// Often too short for a transition to end. Where nothing listens there is only waiting to do.
void Monkey::pause() {
    constexpr double kPauses[] = {Driver::kFrame, 0.05, 0.1, 0.2, 0.4, 0.6, 0.6, 0.8};
    constexpr int kLongestWait = 10;
    pass(kPauses[roll(std::ssize(kPauses))]);
    if (oneIn(4)) return;
    for (int frames = 0; frames < kLongestWait && targets().empty(); ++frames) playFrameOf(kLongFrame);
}

/// The phone is put away with a finger still on it: for a while, or now and then until another day.
void Monkey::interrupt() {
    constexpr int kHour = 3600;
    touches().began(aim());
    player_.goToBackground();
    player_.skipTime(oneIn(8) ? 24 * kHour : roll(kHour));
    player_.returnToForeground();
    touches().cancel();
}

void Monkey::pass(double seconds) {
    for (; seconds > 1e-6; seconds -= kLongFrame) playFrameOf(std::min(seconds, kLongFrame));
}

void Monkey::noteScreens(const Node& node) {
    if (dynamic_cast<const Layer*>(&node) && layers_.emplace(typeid(node)).second) {
        const std::string name = Query::className(typeid(node));
        if (name.find("::") == std::string::npos) layerNames_.insert(name);
    }
    for (const Node* child : node.getChildren()) {
        if (!child->getChildren().empty()) noteScreens(*child);
    }
}

void Monkey::findWayOut() {
    for (int made = 0; made < kMostTouchesOnTheWayOut && !isOut(); ++made) {
        stepOutwards();
        pass(1);
    }
    player_.waitUntil(
        "a way to home or the title", [this] { return isOut(); }, 0);
}

bool Monkey::isOut() const {
    const MainScene* hub = player_.hub();
    const bool isHome = hub && !hub->busy && dynamic_cast<HomeLayer*>(hub->currentLayer) && !hub->currentLayer->busy;
    return std::ranges::any_of(TouchDispatcher::reachableNodes(), [&](const Node* node) {
        return isHome ? captionOf(*node) == "101.001.png" : dynamic_cast<const TitleScene*>(node) != nullptr;
    });
}

void Monkey::stepOutwards() {
    if (TextInput::focused()) player_.type("さる");
    const std::vector<Target> all = targets();
    // What usually leads out may lead round in a circle, so chance has its share.
    if (oneIn(3)) return touch(aim());
    for (const std::string& label : kWaysOut) {
        const auto way = std::ranges::find(all, label, [](const Target& target) { return labelOf(*target.node); });
        if (way != all.end()) return player_.tapAt(way->area.origin);
    }
    player_.tapAt(player_.hub() ? Vec2{60, 60} : aim());
}
