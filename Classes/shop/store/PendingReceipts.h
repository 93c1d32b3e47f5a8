#pragma once

#include <string>
#include <vector>

#include "platform/device/Activity.h"

/// The receipts that are paid but that the server has not confirmed, kept in private files. The newest lies in a pair
/// of files of its own; one that it would have overwritten is set aside in a third.
namespace pendingReceipts {

/// Its texts are empty when the files are missing.
engine::SignedReceipt newest();
/// The newest first.
std::vector<engine::SignedReceipt> all();

/// False when it could not be written. Those that were pending before still are.
bool keep(const engine::SignedReceipt& purchase);
void forget(const std::string& receipt);

}  // namespace pendingReceipts
