#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Geometry.h"

namespace engine {

/// The window with its GL context. It turns the mouse into touches and the keyboard into text input.
class Window final {
public:
    /// Throws std::runtime_error with a line for the player.
    Window(const std::string& title, bool offscreen);
    ~Window();

    /// Hands on the events that have come; with `wait`, sleeps for a while if there are none. False once closed.
    bool handleEvents(bool wait);
    bool isMinimised() const;
    void present();

    /// In pixels.
    Size surfaceSize() const;
    /// Is called as soon as the surface may have changed its size, before the events that follow are handed on.
    void setResizeObserver(std::function<void()> observer);
    /// As the player would, in the units of the desktop; without a display, in pixels and at once.
    void resize(Size size);

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
    bool offscreen_ = false;
};

}  // namespace engine
