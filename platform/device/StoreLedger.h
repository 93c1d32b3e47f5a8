#pragma once

#include <vector>

#include "platform/core/Files.h"
#include "platform/device/Activity.h"

namespace engine {

/// The store's record of the purchases that are paid but that the game has not yet taken over. It lies in the writable
/// directory, so a purchase survives the end of the process.
class StoreLedger final {
public:
    StoreLedger() = delete;

    /// `done` hears false when the purchase could not be recorded.
    static void add(const SignedReceipt& purchase, Files::Saved done);
    static void remove(const SignedReceipt& purchase);
    static std::vector<SignedReceipt> unfinished();
};

}  // namespace engine
