/*
 * Makes random texts and hashes on top of OpenSSL, with digests written as 64 lowercase
 * hexadecimal digits. Nothing is kept between calls but the SHA-256 algorithm that quickHash()
 * looks up. A failed library call throws, so that no caller gets a partial result.
 */
#include "server/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace server {
namespace {

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

// 16 MB and some tens of milliseconds a guess.
constexpr std::uint64_t kScryptCost = 1 << 14;
// Memory comes to 128 × 16384 × 8 bytes, or 16 MiB. slowHash() passes 0 for the limit, which means
// OpenSSL's default of 32 MiB, so doubling the cost would make it fail. Another value also changes
// the hashes, and those made before no longer match.
constexpr std::uint64_t kScryptBlockSize = 8;

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string hexOf(const Digest& digest) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const unsigned char byte : digest) hex += {kDigits[byte >> 4], kDigits[byte & 0xf]};
    return hex;
}

}  // namespace

std::string randomText(int length, std::string_view alphabet) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        std::uint64_t value = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) {
            throw std::runtime_error("the secure random source failed");
        }
        // The alphabet must not be empty. Drawing 64 bits for each character leaves the remainder
        // next to no bias.
        text += alphabet[value % alphabet.size()];
    }
    return text;
}

std::string randomHex(int length) {
    return randomText(length, "0123456789abcdef");
}

std::string quickHash(std::string_view secret) {
    // Looked up once: finding the algorithm at every call costs more than the digest of a short text.
    static EVP_MD* const kSha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    Digest digest{};
    if (!kSha256 || EVP_Digest(secret.data(), secret.size(), digest.data(), nullptr, kSha256, nullptr) != 1) {
        throw std::runtime_error("libcrypto offers no SHA-256");
    }
    return hexOf(digest);
}

std::string slowHash(std::string_view password, std::string_view salt) {
    Digest digest{};
    if (EVP_PBE_scrypt(password.data(), password.size(), bytesOf(salt), salt.size(), kScryptCost, kScryptBlockSize, 1,
                       0, digest.data(), digest.size()) != 1) {
        throw std::runtime_error("the password hash failed");
    }
    return hexOf(digest);
}

bool sameSecret(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp needs texts of equal length, which the first test ensures.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
