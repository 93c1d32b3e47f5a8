#pragma once

namespace engine {

// The faces of the platform's own texts: web pages and the store's sheet.
inline constexpr const char* kSystemFont = "fonts/system.ttf";
inline constexpr const char* kSystemBoldFont = "fonts/system-bold.ttf";

}  // namespace engine
