#pragma once

#include <string>

#include "platform/core/Value.h"

namespace engine {

/// The stored settings: small values by key, kept in the writable directory and saved at every change.
class Preferences final {
public:
    static bool getBool(const std::string& key, bool fallback = false);
    static int getInt(const std::string& key, int fallback = 0);
    static float getFloat(const std::string& key, float fallback = 0);
    static std::string getString(const std::string& key, const std::string& fallback = {});

    static void set(const std::string& key, const Value& value);
};

}  // namespace engine
