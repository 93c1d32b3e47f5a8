#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/Settings.h"

/// The wrapping of every co-op message and of the lookup's answer, and the messages that the battle server knows.
namespace common {

namespace channel {
inline constexpr const char* kAuth = "auth";
inline constexpr const char* kEvent = "evt";
inline constexpr const char* kAction = "act";
inline constexpr const char* kEmote = "emo";
inline constexpr const char* kEcho = "echo";
inline constexpr const char* kEnd = "end";
}  // namespace channel

/// The codes of the event channel that only the server may send.
inline constexpr int kAuthAccepted = 1;
inline constexpr int kPlayerDropped = 9;

/// The battle server passes on no longer envelope. The member list of a full room takes at most 1,685 bytes, with
/// eight skills to each creature, names of ten characters and the widest numbers; during a battle it also carries the
/// members' buffs, which stack, about 30 bytes each, so this leaves room for over a hundred a member.
inline constexpr std::size_t kLongestEnvelope = 16 * 1024;

/// {"m": the JSON text under the envelope keys, in Base64; "s": its length in bytes}.
std::string sealEnvelope(const Settings& settings, std::string json);

/// The text inside, which need not be JSON. Nothing when `envelope` is none.
std::optional<std::string> openEnvelope(const Settings& settings, std::string_view envelope);

}  // namespace common
