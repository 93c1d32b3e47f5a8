#pragma once

#include <chrono>

#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"
#include "platform/scene/Director.h"
#include "tools/driver/Driver.h"

/// Plays one frame of any length, as a slow machine would: the cheap way through what nobody watches.
inline void playFrameOf(double seconds) {
    if (!engine::MainThread::waitForWork(std::chrono::seconds(90))) throw DriverError("a request never ended");
    engine::Clock::advance(seconds);
    engine::Director::getInstance()->step(seconds);
}
