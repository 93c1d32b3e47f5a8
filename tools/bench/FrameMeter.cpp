/*
 * Hooks into the driver to time the game's work as it runs, and draws and times a frame after one
 * step in every stride; record hands back the frames drawn during one stretch of play.
 */
#include "tools/bench/FrameMeter.h"

#include <GLES2/gl2.h>

#include <utility>

#include "platform/render/Renderer.h"
#include "tools/driver/Driver.h"

namespace bench {

FrameMeter::FrameMeter(Driver& driver, int stride) : driver_(driver) {
    driver.runGame = [this](const std::function<void()>& work) {
        const Stopwatch watch;
        work();
        prepared_ += watch.read();
    };
    // With a stride of 30, steps 0, 30 and 60 are drawn, and prepared_ gathers the work of the
    // steps between.
    driver.afterFrame = [this, stride, frame = 0]() mutable {
        if (frame++ % stride == 0) draw();
    };
}

Frames FrameMeter::record(const std::function<void()>& play) {
    frames_ = {};
    play();
    return std::move(frames_);
}

void FrameMeter::draw() {
    driver_.runGame([this] { driver_.runtime().buildFrame(); });
    const Stopwatch watch(Stopwatch::Of::Process);
    driver_.runtime().renderer().endFrame();
    // GL may queue commands, so the clock is read only once they are done.
    glFinish();
    frames_.whole.push_back(watch.read() += prepared_);
    frames_.prepared.push_back(std::exchange(prepared_, {}));
}

}  // namespace bench
