/*
 * Times how long the game and a bare window take from the start of their process to their first
 * line of output, and how long the bare window's program takes for a frame. Each start is a new
 * process, and medians keep a single slow one from deciding the result.
 */
#include "tools/bench/StartUp.h"

#include <GLES2/gl2.h>

#include <iostream>
#include <sstream>

#include "Classes/launch/GameApp.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "tests/support/TempDirectory.h"
#include "tools/bench/Child.h"

namespace bench {
namespace {

constexpr const char* kBaselineProgram = "varnoth-bench-baseline";
constexpr int kStarts = 9;
constexpr int kBaselineFrames = 600;

Cost timeFirstLine(const std::string& program, const std::vector<std::string>& arguments) {
    const Stopwatch watch;
    Child child(program, arguments);
    child.readLine();
    // The clock stops at the first line, while the processor time runs to the end of the process,
    // since it is known only then.
    const double clock = watch.read().clock;
    return {clock, child.finish()};
}

}  // namespace

StartUps timeStartUps() {
    const TempDirectory data;
    std::vector<Cost> game;
    std::vector<Cost> bareWindow;
    // Taking turns lets a change in the machine's load fall on both programs alike.
    for (int start = 0; start < kStarts; ++start) {
        game.push_back(timeFirstLine("varnoth-bench", {kFirstFrameFlag, data.path()}));
        bareWindow.push_back(timeFirstLine(kBaselineProgram, {}));
    }
    return {median(game), median(bareWindow)};
}

Cost timeBaselineFrame() {
    Child child(kBaselineProgram, {std::to_string(kBaselineFrames)});
    // The first line is not a frame's cost; one line of clock and processor time follows for each
    // frame.
    child.readLine();
    std::vector<Cost> frames(kBaselineFrames);
    for (Cost& frame : frames) std::istringstream(child.readLine()) >> frame.clock >> frame.processor;
    child.finish();
    return median(frames);
}

void showFirstFrame(const std::string& dataDirectory) {
    engine::log::setLevel(engine::log::Level::Warning);
    common::Settings::setCurrent(common::Settings::load(common::sourceDirectory() / "config/settings.json"));
    GameApp app;
    engine::Runtime runtime({GameApp::kName, common::buildDirectory() / "package", dataDirectory, true}, app);
    if (!runtime.launch()) throw std::runtime_error("the game did not launch");
    engine::Director::getInstance()->step(0);
    runtime.drawFrame();
    // Without this the line below could be printed before the frame is drawn. Its endl flushes, as
    // a waiting reader needs the line at once.
    glFinish();
    std::cout << "shown" << std::endl;
}

}  // namespace bench
