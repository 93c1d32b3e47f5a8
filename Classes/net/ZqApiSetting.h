#pragma once

#include <string>

#include "Classes/net/ApiStatus.h"

/// The operation on the player's profile.
class ZqApiSetting final {
public:
    ZqApiSetting() = delete;

    /// Saves the name and the one-line message.
    static void confirm(const std::string& name, const std::string& message, const ApiReply<>& callback);
};
