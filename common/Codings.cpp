#include "common/Codings.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace common {
namespace {

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kHexDigits = "0123456789abcdef";

const unsigned char* asBytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* asWritableBytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace

std::string md5Hex(std::string_view bytes) {
    // Looked up once: finding the algorithm at every call costs more than the digest of a short text.
    static EVP_MD* const kMd5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    std::array<unsigned char, 16> digest{};
    if (!kMd5 || EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, kMd5, nullptr) != 1) {
        throw std::runtime_error("libcrypto offers no MD5");
    }
    std::string hex;
    for (const unsigned char byte : digest) {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0xF];
    }
    return hex;
}

std::string base64Encode(std::string_view bytes) {
    // One byte more for the terminator that libcrypto writes.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    EVP_EncodeBlock(asWritableBytes(text), asBytes(bytes), static_cast<int>(bytes.size()));
    text.pop_back();
    return text;
}

namespace {

/// Where the digits of a base64 text end: at its padding, or at anything else that is no digit.
std::size_t endOfBase64Digits(std::string_view text) {
    static const std::array<bool, 256> kIsDigit = [] {
        std::array<bool, 256> isDigit{};
        for (const char digit : kBase64Alphabet) isDigit[static_cast<unsigned char>(digit)] = true;
        return isDigit;
    }();
    std::size_t end = 0;
    while (end < text.size() && kIsDigit[static_cast<unsigned char>(text[end])]) ++end;
    return end;
}

}  // namespace

std::string base64Decode(std::string_view text) {
    std::string digits(text.substr(0, endOfBase64Digits(text)));
    const std::size_t length = digits.size() * 3 / 4;
    // libcrypto takes whole groups only: fill the last one with zero bits and cut off what they add.
    digits.resize((digits.size() + 3) / 4 * 4, kBase64Alphabet[0]);
    std::string bytes(digits.size() / 4 * 3, '\0');
    EVP_DecodeBlock(asWritableBytes(bytes), asBytes(digits), static_cast<int>(digits.size()));
    bytes.resize(length);
    return bytes;
}

std::string xorByte(std::string bytes, int key) {
    for (char& byte : bytes) byte = static_cast<char>(byte ^ key);
    return bytes;
}

std::string xorPasses(std::string bytes, std::span<const std::uint8_t> keys) {
    for (const std::uint8_t key : keys) bytes = xorByte(std::move(bytes), key);
    return bytes;
}

std::string xorKey(std::string bytes, std::string_view key) {
    if (key.empty()) return bytes;
    std::size_t next = 0;
    for (char& byte : bytes) {
        byte = static_cast<char>(byte ^ key[next]);
        if (++next == key.size()) next = 0;
    }
    return bytes;
}

}  // namespace common
