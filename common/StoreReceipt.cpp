#include "common/StoreReceipt.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace common {

StoreReceipt StoreReceipt::issue(const std::string& productId, std::int64_t purchaseTime) {
    std::array<unsigned char, 16> order{};
    if (RAND_bytes(order.data(), order.size()) != 1) throw std::runtime_error("no random bytes for an order id");
    return {fmt::format("{:02x}", fmt::join(order, "")), productId, purchaseTime};
}

std::string StoreReceipt::toText() const {
    const nlohmann::json object{{"orderId", orderId}, {"productId", productId}, {"purchaseTime", purchaseTime}};
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string StoreReceipt::sign(const std::string& text, const std::string& key) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest.data(), nullptr);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::optional<StoreReceipt> StoreReceipt::verify(const std::string& text, const std::string& signature,
                                                 const std::string& key) {
    const std::string expected = sign(text, key);
    if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    try {
        const auto object = nlohmann::json::parse(text);
        return StoreReceipt{object.at("orderId").get<std::string>(), object.at("productId").get<std::string>(),
                            object.at("purchaseTime").get<std::int64_t>()};
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace common
