#pragma once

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
    /// The largest centred part of the surface that has the design's shape.
    Rect viewport() const;

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

}  // namespace engine
