#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace common {

/// Proof of one purchase in the local store. The store writes and signs it; the game server checks it.
///
/// The text is the JSON object {"orderId", "productId", "purchaseTime"}; the signature is the HMAC-SHA256 of that
/// text in lowercase hexadecimal, under the key that store and server share.
struct StoreReceipt {
    /// Unique to the purchase: the server credits each order once.
    std::string orderId;
    std::string productId;
    /// Seconds since 1970.
    std::int64_t purchaseTime = 0;

    /// A receipt with a fresh random order id.
    static StoreReceipt issue(const std::string& productId, std::int64_t purchaseTime);

    std::string toText() const;
    static std::string sign(const std::string& text, const std::string& key);

    /// The receipt in `text`, or nothing when the signature is wrong or the text is no receipt.
    static std::optional<StoreReceipt> verify(const std::string& text, const std::string& signature,
                                              const std::string& key);
};

}  // namespace common
