#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/render/TextureFile.h"

namespace engine {

class Renderer;
class Window;

/// The game, as the platform sees it.
class Application {
public:
    virtual ~Application() = default;

    /// Runs once, when there is a surface to draw on. It starts the first scene.
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
    /// The window has changed its shape, and with it the director's visible size. Scenes have taken the new size;
    /// what lies in them is the application's to move.
    virtual void didChangeVisibleSize() {}
};

/// Says in one line, fit to show to the player, why the platform cannot start.
class StartError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The platform from start to shutdown: files, the window (RGBA 8 with a stencil of 8 bits) and the frame loop.
class Runtime final {
public:
    struct Options {
        std::string title;
        std::string packageDirectory;
        std::string dataDirectory;
        /// Draws with no display and plays to no device. Otherwise SIGTERM, SIGINT and SIGHUP end `run` as closing
        /// the window does.
        bool offscreen = false;
    };

    /// Throws StartError.
    Runtime(const Options& options, Application& application);
    ~Runtime();

    /// Launches the application and runs frames until the window is closed. False when the launch fails.
    bool run();

    // The pieces of `run`, for a driver that steps time itself.
    bool launch();
    void setInBackground(bool inBackground);
    /// In pixels, as if the player had dragged the window's edge.
    void resizeWindow(Size size);
    /// Makes the frame's draw list, which the renderer's `endFrame` then draws.
    void buildFrame();
    void drawFrame();
    /// Draws a frame and reads it back.
    Bitmap capture();
    Renderer& renderer() { return *renderer_; }

private:
    void frameChanged();

    Application& application_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    bool inBackground_ = false;
};

}  // namespace engine
