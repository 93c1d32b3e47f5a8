#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// Changing bytes alone seldom leaves JSON that parses, so these change a script's steps and values.

/// Drops, repeats or moves a step, or changes one value in it. Nothing when the step it chose holds no JSON.
std::optional<std::string> mutateScript(std::string_view input, unsigned seed);
/// Puts one step of `donor` into `input`.
std::string crossScripts(std::string_view input, std::string_view donor, unsigned seed);

}  // namespace fuzz
