#include "platform/scene/Runtime.h"

#include <SDL.h>
#include <malloc.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/animation/AnimationLibrary.h"
#include "platform/audio/Audio.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Window.h"
#include "platform/scene/Director.h"
#include "platform/scene/TouchDispatcher.h"

namespace engine {

namespace {
// After a stall the scene goes on from where it was, and does not leap.
constexpr double kLongestStep = 0.25;

/// Has a picture's memory go back to the system when it is freed. Left to itself, the allocator comes to keep such
/// blocks in its heaps, where they stay resident.
void returnLargeBlocks() {
    constexpr int kLargeBlock = 128 << 10;
    constexpr int kSlackKept = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, kSlackKept);
}

volatile std::sig_atomic_t endAsked = 0;

extern "C" void askToEnd(int /*signal*/) {
    endAsked = 1;
}

/// A request to end from outside (a terminal's hang-up, Ctrl-C, or a terminate as `kill` and session managers send
/// it) ends the game as closing its window does, so that the saves still queued reach the disk.
void endOnSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = askToEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}
}  // namespace

Runtime::Runtime(const Options& options, Application& application) : application_(application) {
    returnLargeBlocks();
    // Before the data directory is made, so that whoever sees it may end the game that way.
    if (!options.offscreen) endOnSignals();
    if (!Files::setRoots(options.packageDirectory, options.dataDirectory)) {
        throw StartError("cannot write to the data directory " + options.dataDirectory);
    }
    try {
        window_ = std::make_unique<Window>(options.title, options.offscreen);
        renderer_ = std::make_unique<Renderer>();
    } catch (const std::runtime_error& error) {
        throw StartError(error.what());
    }
    Director::getInstance()->setFrameSize(window_->surfaceSize());
    window_->setResizeObserver([this] { frameChanged(); });
    MainThread::startUp();
}

Runtime::~Runtime() {
    Director::getInstance()->end();
    MainThread::shutDown();
    Audio::shutDownAndWait();
    AnimationLibrary::removeAll();
    SpriteFrameCache::removeAllSpriteFrames();
    TextureCache::removeAllTextures();
    drainAutoreleasePool();
    TextureCache::releaseDropped();
    Font::removeAll();
}

bool Runtime::launch() {
    return application_.didFinishLaunching();
}

bool Runtime::run() {
    using Steady = std::chrono::steady_clock;
    if (!launch()) return false;
    Director* director = Director::getInstance();
    auto lastFrame = Steady::now();
    auto nextFrame = lastFrame;
    while (window_->handleEvents(inBackground_) && endAsked == 0) {
        setInBackground(window_->isMinimised());
        const auto now = Steady::now();
        const std::chrono::duration<double> passed = now - std::exchange(lastFrame, now);
        if (inBackground_) continue;
        director->step(std::min(passed.count(), kLongestStep));
        drawFrame();
        window_->present();
        // Counted from the last deadline and not from now: oversleeping would add up and miss a refresh now and then.
        const std::chrono::duration<double> interval(director->getAnimationInterval());
        nextFrame = std::max(nextFrame + std::chrono::duration_cast<Steady::duration>(interval), now);
        std::this_thread::sleep_until(nextFrame);
    }
    return true;
}

void Runtime::setInBackground(bool inBackground) {
    if (std::exchange(inBackground_, inBackground) == inBackground) return;
    if (!inBackground) return application_.willEnterForeground();
    Director::getInstance()->getTouchDispatcher().cancel();
    application_.didEnterBackground();
}

void Runtime::resizeWindow(Size size) {
    window_->resize(size);
}

void Runtime::frameChanged() {
    if (Director::getInstance()->setFrameSize(window_->surfaceSize())) application_.didChangeVisibleSize();
}

void Runtime::buildFrame() {
    Director* director = Director::getInstance();
    const Size surface = window_->surfaceSize();
    // A window that moves to a screen of another density may change its pixels without a word.
    if (surface != director->getFrameSize()) frameChanged();
    renderer_->beginFrame(surface, director->getViewport(), director->getVisibleSize());
    director->draw(*renderer_);
}

void Runtime::drawFrame() {
    buildFrame();
    renderer_->endFrame();
}

Bitmap Runtime::capture() {
    drawFrame();
    return renderer_->readPixels();
}

}  // namespace engine
