#pragma once

#include <string>
#include <string_view>

namespace server {

// From the system's secure random source, which no seed affects.
std::string randomText(int length, std::string_view alphabet);
std::string randomHex(int length);

/// SHA-256 in hexadecimal, for secrets that are too long to guess.
std::string quickHash(std::string_view secret);
/// scrypt in hexadecimal, for passwords.
std::string slowHash(std::string_view password, std::string_view salt);
/// Takes the same time wherever the texts differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace server
