#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace engine {

/// The root dictionary of an XML property list, or none when the text is not one.
std::optional<ValueMap> parsePropertyList(std::string_view xml);

std::string formatPropertyList(const ValueMap& dictionary);

}  // namespace engine
