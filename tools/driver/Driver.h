#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Runtime.h"
#include "tools/driver/Query.h"

/// A step that could not be done. The message says what was wanted and lists what was on the screen.
class DriverError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Plays an application without a display: it steps time as fast as it will go, touches things where they really are
/// on the screen, and draws only when a picture is wanted. Time stands still while a request is out. All durations are
/// in game seconds.
class Driver {
public:
    struct Options {
        std::filesystem::path packageDirectory;
        std::filesystem::path dataDirectory;
        std::filesystem::path shotDirectory;
        /// The device's clock at the start.
        std::int64_t startTime = 0;
        std::uint32_t seed = 1;
    };

    static constexpr double kFrame = 1.0 / 60;
    static constexpr double kPatience = 30;

    /// Starts the platform; `launch` then starts the application.
    Driver(engine::Application& application, const Options& options);
    virtual ~Driver() = default;
    void launch();

    // Time.

    void step();
    void wait(double seconds);
    void waitUntil(const std::string& what, const std::function<bool()>& condition, double limit = kPatience);
    /// Returns the node as soon as it shows.
    engine::Node* waitFor(const Query& query, double limit = kPatience);
    template <class T>
    T* waitFor(double limit = kPatience) {
        return dynamic_cast<T*>(waitFor(Query::of<T>(), limit));
    }
    void waitUntilGone(const Query& query, double limit = kPatience);
    /// Waits until the application has not been busy for a moment, or for a few seconds at most.
    void settle();
    /// Moves the clocks on without playing the frames in between.
    virtual void skipTime(double seconds);
    /// In pixels, as the player would drag the window's edge; the next frame shows the new shape.
    void resizeWindow(engine::Size size) { runtime_.resizeWindow(size); }
    void goToBackground() { runtime_.setInBackground(true); }
    void returnToForeground() { runtime_.setInBackground(false); }
    /// Off, frames go on while requests are out: for a reply that is held back on purpose.
    void setWaitsForNetwork(bool waits) { waitsForNetwork_ = waits; }

    // Looking. Something shows when it is on the screen, not hidden, not clear, and not scrolled out of its view.

    engine::Node* find(const Query& query) const;
    template <class T>
    T* find() const {
        return dynamic_cast<T*>(find(Query::of<T>()));
    }
    std::vector<engine::Node*> findAll(const Query& query) const;
    bool sees(const Query& query) const { return find(query) != nullptr; }
    /// The texts and pictures that show, a line each, with their places.
    std::string dump() const;
    engine::Bitmap capture() { return runtime_.capture(); }
    /// The colour at a point of the scene, in a captured picture.
    static engine::Color colorAt(const engine::Bitmap& picture, engine::Vec2 point);
    /// Writes NAME.png into the shot directory.
    void screenshot(const std::string& name);

    // Touching. A touch on a query first waits for it, lets the screen settle, and drags it into view if need be.

    void tap(const Query& query) { tapAt(aim(query)); }
    void longTap(const Query& query) { longTapAt(aim(query)); }
    void tapAt(engine::Vec2 point);
    void longTapAt(engine::Vec2 point);
    /// Taps the point every so often until the condition holds: for talks and cut-scenes.
    void tapAtUntil(engine::Vec2 point, const std::string& what, const std::function<bool()>& condition,
                    double limit = 10 * kPatience);
    /// Lets go while moving, so a list glides on.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds = 0.25);
    void press(engine::Vec2 point);
    void moveTo(engine::Vec2 point, double seconds = kFrame);
    void release();
    void turnWheel(engine::Vec2 point, float notches);
    /// Replaces the text of the edit box that has the keyboard, and presses Enter.
    void type(const std::string& text);

    engine::Runtime& runtime() { return runtime_; }
    /// Runs before every frame.
    std::function<void()> beforeFrame;
    /// Is handed each touch and each step of time, and must run it: for telling the game's time from the driver's.
    std::function<void(const std::function<void()>&)> runGame = [](const std::function<void()>& work) { work(); };
    /// Runs after every frame, where a window would draw.
    std::function<void()> afterFrame;

protected:
    /// Whether a touch now would be too early.
    virtual bool isBusy() const;
    [[noreturn]] void giveUp(const std::string& what);

private:
    engine::Vec2 aim(const Query& query);
    void dragIntoView(const engine::Node& node);

    std::filesystem::path shotDirectory_;
    engine::Runtime runtime_;
    engine::Vec2 finger_;
    bool waitsForNetwork_ = true;
};
