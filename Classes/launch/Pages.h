#pragma once

/// The ids of the resource server's standing web pages.
namespace page {

inline constexpr const char* kEvents = "745c4085991e26cf4afffbd83fbdf79c";
inline constexpr const char* kHelp = "e974c5a1dcd5eb7d6a4cc5bd7fcb2302";
inline constexpr const char* kCredits = "5a21835b2744af1453a0ea985e31ca59";
inline constexpr const char* kRights = "60f9e5e7e8a9cd1e47aa07bd51916c9b";
inline constexpr const char* kTerms = "6eff9e920ef6cf7209648e6e8dbb89e8";

}  // namespace page
