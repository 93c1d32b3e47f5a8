#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// Byte codings. Texts are plain bytes here and may hold zeros.
namespace common {

/// 32 lowercase hexadecimal digits.
std::string md5Hex(std::string_view bytes);

/// The standard alphabet, padded, on one line.
std::string base64Encode(std::string_view bytes);
/// Decodes up to the first character outside the alphabet ("=" and line breaks included) and ignores the rest.
std::string base64Decode(std::string_view text);

/// Every byte XOR the low 8 bits of `key`.
std::string xorByte(std::string bytes, int key);
/// One xorByte pass for each key. It is its own inverse.
std::string xorPasses(std::string bytes, std::span<const std::uint8_t> keys);
/// Every byte XOR the key, repeated. An empty key changes nothing.
std::string xorKey(std::string bytes, std::string_view key);

}  // namespace common
