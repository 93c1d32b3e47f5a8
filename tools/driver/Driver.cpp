/*
 * Drives the application frame by frame in stepped time. Nearly everything comes down to `step`,
 * which waits for outstanding work, moves the clock on by one frame and runs the director; waits,
 * touches and drags are loops around it. Queries are answered from a fresh walk of the scene and
 * its overlay, so a node that was found may be gone a frame later. Touches on a query go through
 * `aim`, which turns it into a point, and `finger_` carries the touch from press through moves to
 * release. A wait that runs out ends in `giveUp`, which takes a picture and throws.
 */
#include "tools/driver/Driver.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"
#include "platform/core/Random.h"
#include "platform/scene/Director.h"
#include "platform/scene/TextInput.h"
#include "platform/scene/TouchDispatcher.h"
#include "platform/widget/ScrollView.h"

using namespace engine;

namespace {
constexpr auto kNetworkPatience = std::chrono::seconds(90);
constexpr double kCalmSeconds = 0.5;
constexpr double kLongestSettling = 6;
constexpr double kLongTapSeconds = 0.6;
// Between these heights nothing of a list lies under a header or a footer.
constexpr float kClearBottom = 380;
constexpr float kClearTop = 1000;

TouchDispatcher& touches() {
    return Director::getInstance()->getTouchDispatcher();
}

/// Gathers, in draw order, the nodes that show. With `scrolledToo`, also those that a drag would bring into view.
void gather(Node& node, float opacity, Rect window, bool scrolledToo, std::vector<Node*>& shown) {
    // A hidden node hides all below it, so the walk stops here.
    if (!node.isVisible()) return;
    opacity *= static_cast<float>(node.getOpacity()) / 255;
    const Rect box = node.getNodeToWorldTransform().apply(Rect({}, node.getContentSize()));
    // A layer or an empty node stands for what is in it, wherever its own middle is.
    const bool placed = captionOf(node).empty() || (window.containsPoint(box.center()) && box.size.width > 0);
    if (const auto* view = dynamic_cast<const ScrollView*>(&node)) {
        // What is in a scroll view is judged by that view's rectangle, while the view itself was
        // judged above by the window around it. With `scrolledToo` the height runs from -1e6 to
        // 1e6, so only the sideways place still counts.
        window = scrolledToo ? Rect(window.origin.x, -1e6, window.size.width, 2e6) : view->getViewRect();
    }
    // Without cascading, the children start again from full opacity, so they can show though their
    // parent is clear.
    const float passedOn = node.isCascadeOpacityEnabled() ? opacity : 1;
    const RefVector<Node>& children = node.getChildren();
    auto child = children.begin();
    // Children with a negative order are drawn behind their parent and so come before it. The
    // split relies on the children being sorted by that order.
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        gather(**child, passedOn, window, scrolledToo, shown);
    }
    if (placed && opacity > 0) shown.push_back(&node);
    for (; child != children.end(); ++child) gather(**child, passedOn, window, scrolledToo, shown);
}

std::vector<Node*> shownNodes(bool scrolledToo = false) {
    Director* director = Director::getInstance();
    std::vector<Node*> shown;
    // The overlay comes last because it lies in front of the scene, and `Query::select` takes the
    // last node drawn as the front one.
    for (Node* root : {static_cast<Node*>(director->getRunningScene()), director->getOverlay()}) {
        if (root) gather(*root, 1, {{}, director->getVisibleSize()}, scrolledToo, shown);
    }
    return shown;
}

const ScrollView* enclosingScrollView(const Node& node) {
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        if (const auto* view = dynamic_cast<const ScrollView*>(above)) return view;
    }
    return nullptr;
}

// Called while `runtime_` is being initialised, so that the stepped clock and the seed are in
// place before the runtime is built.
Runtime::Options startPlatform(const Driver::Options& options) {
    Clock::useSteppedTime(options.startTime);
    Random::seed(options.seed);
    return {"Driver", options.packageDirectory, options.dataDirectory, true};
}
}  // namespace

Driver::Driver(Application& application, const Options& options)
    : shotDirectory_(options.shotDirectory), runtime_(startPlatform(options), application) {}

void Driver::launch() {
    if (!runtime_.launch()) throw DriverError("the application did not launch");
    step();
}

// Time.

void Driver::step() {
    if (beforeFrame) beforeFrame();
    // This wait is in real time and comes before the clock moves, so game time stands still during
    // a request. With waiting switched off it lasts a millisecond at most and its result is
    // ignored.
    if (!MainThread::waitForWork(waitsForNetwork_ ? kNetworkPatience : std::chrono::milliseconds(1)) &&
        waitsForNetwork_) {
        giveUp("a request never ended");
    }
    Clock::advance(kFrame);
    runGame([] { Director::getInstance()->step(kFrame); });
    if (afterFrame) afterFrame();
}

void Driver::wait(double seconds) {
    // Durations are rounded to whole frames: 0.25 s is 15 frames, and less than half a frame is
    // none.
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) step();
}

void Driver::waitUntil(const std::string& what, const std::function<bool()>& condition, double limit) {
    // The condition is tested before the first step and again after the last, so something already
    // true costs no frame. A limit of 30 s allows 1800 steps.
    for (long frames = std::lround(limit / kFrame); !condition(); --frames) {
        if (frames <= 0) giveUp("waited in vain for " + what);
        step();
    }
}

Node* Driver::waitFor(const Query& query, double limit) {
    waitUntil(
        query.description(), [&] { return sees(query); }, limit);
    return find(query);
}

void Driver::waitUntilGone(const Query& query, double limit) {
    waitUntil(
        query.description() + " to go", [&] { return !sees(query); }, limit);
}

bool Driver::isBusy() const {
    return Director::getInstance()->isChangingScene() || (waitsForNetwork_ && MainThread::hasPendingWork());
}

void Driver::settle() {
    double calm = 0;
    // The calm has to be unbroken: one busy frame sets it back to 0. About 30 calm frames end the
    // loop, and 360 frames end it in any case, without an error.
    for (long frames = std::lround(kLongestSettling / kFrame); frames > 0 && calm < kCalmSeconds; --frames) {
        step();
        calm = isBusy() ? 0 : calm + kFrame;
    }
}

void Driver::skipTime(double seconds) {
    Clock::advance(seconds);
    step();
}

// Looking.

Node* Driver::find(const Query& query) const {
    const std::vector<Node*> matches = findAll(query);
    return matches.empty() ? nullptr : matches.front();
}

std::vector<Node*> Driver::findAll(const Query& query) const {
    return query.select(shownNodes());
}

std::string Driver::dump() const {
    std::string lines;
    for (const Node* node : shownNodes()) {
        std::string caption = captionOf(*node);
        const std::string kind = Query::className(typeid(*node));
        // Plain engine nodes without a caption are only containers and would swamp the list; the
        // application's own classes are listed even without one.
        if (caption.empty() && kind.starts_with("engine::")) continue;
        std::ranges::replace(caption, '\n', '|');
        lines += fmt::format("{:4.0f} {:4.0f}  {} {}\n", centreOf(*node).x, centreOf(*node).y,
                             kind.substr(kind.rfind(':') + 1), caption);
    }
    return lines;
}

Color Driver::colorAt(const Bitmap& picture, Vec2 point) {
    // Rows of the picture run from the top, points of the scene from the bottom: at a height of
    // 1334, y = 0 is row 1333.
    const auto row = static_cast<std::size_t>(picture.height - 1 - static_cast<int>(point.y));
    const std::size_t at = (row * picture.width + static_cast<std::size_t>(point.x)) * 4;
    return {picture.pixels.at(at), picture.pixels.at(at + 1), picture.pixels.at(at + 2)};
}

void Driver::screenshot(const std::string& name) {
    Bitmap picture = capture();
    const std::filesystem::path file = shotDirectory_ / (name + ".png");
    std::filesystem::create_directories(file.parent_path());
    // The surface borrows the pixels of `picture`, which therefore has to live until the surface
    // is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                                              picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    const int result = IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw DriverError("cannot write " + file.string());
}

void Driver::giveUp(const std::string& what) {
    screenshot("failure");
    throw DriverError(fmt::format("{}; see {}\n{}", what, (shotDirectory_ / "failure.png").string(), dump()));
}

// Touching.

Vec2 Driver::aim(const Query& query) {
    // What shows is preferred; only then are nodes taken that a drag could bring into view.
    const auto target = [&] {
        if (Node* shown = find(query)) return shown;
        const std::vector<Node*> scrolledAway = query.select(shownNodes(true));
        return scrolledAway.empty() ? nullptr : scrolledAway.front();
    };
    const auto present = [&] { return target() != nullptr; };
    waitUntil(query.description(), present);
    // Settling plays frames, in which the target may vanish or be replaced, so it is waited for
    // and looked up again afterwards.
    settle();
    waitUntil(query.description(), present);
    // Held by reference count because the drags play frames in which the scene may drop the node.
    const RefPtr<Node> node = target();
    dragIntoView(*node);
    return centreOf(*node);
}

void Driver::dragIntoView(const Node& node) {
    constexpr float kShortestDrag = 40;
    constexpr float kLongestDrag = 500;
    while (const ScrollView* view = enclosingScrollView(node)) {
        const float y = centreOf(node).y;
        const float offset = view->getContentOffset().y;
        // The inner clamp gives the way to the clear band, the outer one limits it to what the
        // list can still scroll. A node at y = 200 wants 380 - 200 = 180, but gets 100 if only 100
        // are left.
        const float distance = std::clamp(std::clamp(y, kClearBottom, kClearTop) - y,
                                          view->minContainerOffset().y - offset, view->maxContainerOffset().y - offset);
        if (std::abs(distance) < kShortestDrag) return;
        const Vec2 from{view->getViewRect().center().x, distance > 0 ? kClearBottom : kClearTop};
        press(from);
        moveTo(from + Vec2{0, std::clamp(distance, -kLongestDrag, kLongestDrag)});
        // The finger rests before it lets go, so that the list does not glide past the target.
        wait(kCalmSeconds / 2);
        release();
        wait(kCalmSeconds);
        // Ends the loop when the node has left the scene or the drag moved nothing; otherwise it
        // could go on for ever.
        if (!node.isRunning() || view->getContentOffset().y == offset) return;
    }
}

void Driver::tapAt(Vec2 point) {
    press(point);
    step();
    release();
}

void Driver::longTapAt(Vec2 point) {
    press(point);
    wait(kLongTapSeconds);
    release();
}

void Driver::tapAtUntil(Vec2 point, const std::string& what, const std::function<bool()>& condition, double limit) {
    constexpr int kFramesBetweenTaps = 15;
    int frames = 0;
    const auto tapMeanwhile = [&] {
        // Taps on every 15th failed check. The condition is tested again afterwards because the
        // tap itself plays three frames.
        if (!condition() && ++frames % kFramesBetweenTaps == 0) tapAt(point);
        return condition();
    };
    waitUntil(what, tapMeanwhile, limit);
}

void Driver::drag(Vec2 from, Vec2 to, double seconds) {
    press(from);
    moveTo(to, seconds);
    release();
}

void Driver::press(Vec2 point) {
    runGame([&] { touches().began(finger_ = point); });
    step();
}

void Driver::moveTo(Vec2 point, double seconds) {
    for (long frames = std::max(1L, std::lround(seconds / kFrame)); frames > 0; --frames) {
        // Covers an equal share each frame by taking 1/frames of what is left: over three frames
        // that is 1/3, then 1/2, then all of it.
        finger_ += (point - finger_) * (1.0f / static_cast<float>(frames));
        runGame([&] { touches().moved(finger_); });
        step();
    }
}

void Driver::release() {
    runGame([&] { touches().ended(finger_); });
    step();
}

void Driver::turnWheel(Vec2 point, float notches) {
    runGame([&] { touches().wheel(point, notches); });
    step();
}

void Driver::type(const std::string& text) {
    constexpr int kLongestField = 200;
    if (!TextInput::focused()) giveUp("no edit box has the keyboard");
    TextInput::press(EditKey::End);
    // End comes first so that the backspaces take the text from its end, at most 200 characters of
    // it.
    for (int i = 0; i < kLongestField; ++i) TextInput::press(EditKey::Backspace);
    TextInput::commit(text);
    TextInput::endOfEvents();
    TextInput::press(EditKey::Enter);
    step();
}
