#pragma once

#include "tools/assets/Support.h"

namespace packer {

/// The value of a formula of numbers, parameters, + - * / %, brackets, and the functions sin and cos (of degrees),
/// abs, floor and rand (a fixed number in [0, 1) for each argument).
double evaluate(std::string_view formula, const Parameters& parameters);

/// Replaces each {{name}}, {{name|default}} and {{formula}} in the text.
std::string substitute(std::string_view text, const Parameters& parameters);

}  // namespace packer
