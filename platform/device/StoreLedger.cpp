/*
 * Keeps purchases in a property list on disk, with no copy in memory: each call reads the whole
 * file, and a change writes the whole map back.
 */
#include "platform/device/StoreLedger.h"

#include "platform/core/Files.h"

namespace engine {
namespace {

/// A property list of receipts by their signatures.
std::string ledgerPath() {
    return Files::getWritablePath() + "store-ledger.plist";
}

ValueMap readLedger() {
    return Files::exists(ledgerPath()) ? Files::readPropertyList(ledgerPath()) : ValueMap{};
}

}  // namespace

void StoreLedger::add(const SignedReceipt& purchase, Files::Saved done) {
    ValueMap ledger = readLedger();
    // The signature is the key, so adding the same purchase twice leaves one entry.
    ledger[purchase.signature] = purchase.receipt;
    Files::writePropertyList(ledgerPath(), ledger, std::move(done));
}

void StoreLedger::remove(const SignedReceipt& purchase) {
    ValueMap ledger = readLedger();
    // An unknown signature erases nothing, and the file is then not rewritten.
    if (ledger.erase(purchase.signature) > 0) Files::writePropertyList(ledgerPath(), ledger);
}

std::vector<SignedReceipt> StoreLedger::unfinished() {
    std::vector<SignedReceipt> purchases;
    for (const auto& [signature, receipt] : readLedger()) purchases.push_back({receipt.asString(), signature});
    return purchases;
}

}  // namespace engine
