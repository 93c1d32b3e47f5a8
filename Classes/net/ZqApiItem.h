#pragma once

#include "Classes/net/ApiStatus.h"

/// The operation on the player's items.
class ZqApiItem final {
public:
    ZqApiItem() = delete;

    /// Replaces ZqData's items.
    static void getItem(const ApiReply<>& callback);
};
