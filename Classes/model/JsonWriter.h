#pragma once

#include <string>

#include "platform/core/Value.h"

// The client's one JSON writer. The text is compact, and UTF-8 passes unchanged.

/// Bytes, single-precision numbers and integer-keyed maps are written as null.
std::string valueJSON(const engine::Value& value);
std::string objectJSON(const engine::ValueMap& map);
