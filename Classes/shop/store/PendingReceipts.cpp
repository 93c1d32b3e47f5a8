#include "Classes/shop/store/PendingReceipts.h"

#include <sstream>

#include "Classes/model/Zq.h"

namespace pendingReceipts {
namespace {

constexpr const char* kReceiptFile = "485c67203de75ece14338e7820645bec";
constexpr const char* kSignatureFile = "5f23124b60ef7d4df5f62509c479dc0f";
/// Two lines for each purchase: its receipt and its signature, in base64.
constexpr const char* kSetAsideFile = "9c1f0a6e52b7d3848e0cb7a1f46d25e3";

std::vector<SignedReceipt> loadSetAsideExcept(const std::string& unwanted) {
    std::vector<SignedReceipt> purchases;
    std::istringstream lines(Zq::loadFile(kSetAsideFile));
    for (std::string receipt, signature; std::getline(lines, receipt) && std::getline(lines, signature);) {
        purchases.push_back({Zq::base64decode(receipt), Zq::base64decode(signature)});
        if (purchases.back().receipt == unwanted) purchases.pop_back();
    }
    return purchases;
}

using Step = Files::Chain::Step;

void saveSetAside(const std::vector<SignedReceipt>& purchases, Files::Chain& chain) {
    std::string text;
    for (const auto& [receipt, signature] : purchases) {
        text += fmt::format("{}\n{}\n", Zq::base64encode(receipt), Zq::base64encode(signature));
    }
    if (!text.empty()) return Zq::saveFile(kSetAsideFile, text, {}, &chain);
    Zq::removeFile(kSetAsideFile, {}, &chain);
}

}  // namespace

SignedReceipt newest() {
    return {Zq::loadFile(kReceiptFile), Zq::loadFile(kSignatureFile)};
}

std::vector<SignedReceipt> all() {
    const SignedReceipt first = newest();
    std::vector<SignedReceipt> purchases = loadSetAsideExcept(first.receipt);
    if (!first.receipt.empty()) purchases.insert(purchases.begin(), first);
    return purchases;
}

void keep(const SignedReceipt& purchase, Files::Saved done) {
    // In this order, and each only once the one before it is on the disk, so that wherever the process ends no
    // receipt is lost or left beside another's signature.
    Files::Chain chain;
    if (const std::string older = newest().receipt; !older.empty() && older != purchase.receipt) {
        saveSetAside(all(), chain);
        Zq::removeFile(kReceiptFile, {}, &chain.then(Step::IfSucceeded));
    }
    Zq::saveFile(kSignatureFile, purchase.signature, {}, &chain.then(Step::IfSucceeded));
    Zq::saveFile(kReceiptFile, purchase.receipt, std::move(done), &chain.then(Step::IfSucceeded));
}

void forget(const std::string& receipt) {
    Files::Chain chain;
    saveSetAside(loadSetAsideExcept(receipt), chain);
    if (newest().receipt != receipt) return;
    // A receipt left without its signature would be refused at every visit, for ever.
    Zq::removeFile(kReceiptFile, {}, &chain.then(Step::Always));
    Zq::removeFile(kSignatureFile, {}, &chain.then(Step::IfSucceeded));
}

}  // namespace pendingReceipts
