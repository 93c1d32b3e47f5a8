#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>

/// The log, on standard error. Any thread may write. A warning means a defect, and fails a journey; a failure that
/// the game expects (a refusal, a lost link, a lookup with a fallback) is `info` or `debug`.
namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

void write(Level level, const std::string& message);

/// Messages below this level are not printed. Info at the start; VARNOTH_LOG=debug in the environment overrides it.
void setLevel(Level level);

/// The observer hears every message, whatever the level, on the thread that wrote it.
void setObserver(std::function<void(Level, const std::string&)> observer);

template <class... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine::log
