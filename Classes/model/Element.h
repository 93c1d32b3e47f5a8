#pragma once

/// The elements of creatures and skills.
namespace Element {
enum : int {
    None = 0,
    Fire = 1,
    Wood = 2,
    Water = 3,
    Light = 4,
    Dark = 5,
    Heal = 6,  ///< Not an element, but the type under which heal skills are drawn, sorted and filtered.
};
}  // namespace Element
