/*
 * Sends messages to standard error and to one optional observer. write() does both under a single
 * mutex, and setLevel and setObserver take the same one, so a change falls between two messages
 * and not within one.
 */
#include "platform/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <cstdlib>
#include <mutex>

namespace engine::log {

namespace {
struct State {
    std::mutex mutex;
    // The `_st` sink does no locking of its own, so the logger may be used only with the mutex
    // held.
    spdlog::logger logger{"varnoth", std::make_shared<spdlog::sinks::stderr_sink_st>()};
    std::function<void(Level, const std::string&)> observer;
    Level level = Level::Info;
    bool everything = false;

    State() {
        logger.set_pattern("%H:%M:%S.%e %l: %v");
        // Lets through whatever write() has chosen; the logger's own default would drop debug
        // messages.
        logger.set_level(spdlog::level::debug);
        const char* wanted = std::getenv("VARNOTH_LOG");
        everything = wanted && std::string_view(wanted) == "debug";
    }
};

State& state() {
    static auto* instance = new State;  // Never destroyed, so that destructors may still log at exit.
    return *instance;
}

spdlog::level::level_enum toSpdlog(Level level) {
    switch (level) {
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: break;
    }
    return spdlog::level::err;
}
}  // namespace

void write(Level level, const std::string& message) {
    const std::scoped_lock lock(state().mutex);
    if (state().everything || level >= state().level) state().logger.log(toSpdlog(level), std::string_view(message));
    // Runs with the mutex held, which is not recursive, so an observer must not log or call
    // setLevel or setObserver.
    if (state().observer) state().observer(level, message);
}

void setLevel(Level level) {
    const std::scoped_lock lock(state().mutex);
    state().level = level;
}

void setObserver(std::function<void(Level, const std::string&)> observer) {
    const std::scoped_lock lock(state().mutex);
    state().observer = std::move(observer);
}

}  // namespace engine::log
