#pragma once

#include <optional>
#include <string>

#include "Classes/net/ApiStatus.h"

/// The alerts around a friend request, which the search and a battle's result both offer.
namespace friendRequest {

inline constexpr const char* kTitle = "フレンド申請";

std::string question(const std::string& name);
/// Nothing for a failure after which the request may be tried again.
std::optional<std::string> outcome(ApiStatus status, const std::string& name);

}  // namespace friendRequest
