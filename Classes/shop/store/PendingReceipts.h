#pragma once

#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/device/Activity.h"

/// The receipts that are paid but that the server has not confirmed, kept in private files. The newest lies in a pair
/// of files of its own; one that it would have overwritten is set aside in a third.
namespace pendingReceipts {

/// Its texts are empty when the files are missing.
engine::SignedReceipt newest();
/// The newest first.
std::vector<engine::SignedReceipt> all();

/// `done` hears false when it could not be written. Those that were pending before still are.
void keep(const engine::SignedReceipt& purchase, engine::Files::Saved done);
void forget(const std::string& receipt);

}  // namespace pendingReceipts
