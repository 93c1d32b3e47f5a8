/*
 * Issues and checks what proves who owns an account, keeping codes, tokens and passwords only as
 * hashes. `issue` draws a random code and seed and derives the token from both; `findByCode` finds
 * the seed by the code's hash and derives the same token again, while `accountOfToken` goes by the
 * token's hash alone. Hand-over passwords have a table of their own, with a count of wrong guesses
 * that `tryPassword` reads and updates.
 */
#include "server/storage/Credentials.h"

#include "server/Secrets.h"

namespace server {
namespace {

constexpr int kSecretLength = 32;
/// Six digits are few, so an id takes only this many wrong guesses before it rests.
constexpr int kGuessLimit = 5;
constexpr int kGuessRestSeconds = 3600;

/// Neither the stored seed nor the client's code gives the token without the other.
std::string tokenOf(const std::string& code, const std::string& seed) {
    // Seed first, then code: another order would turn codes already issued into tokens whose
    // hashes match no stored row.
    return quickHash(seed + code).substr(0, kSecretLength);
}

}  // namespace

Credentials::Keys Credentials::issue(const std::string& account) {
    const std::string code = randomHex(kSecretLength);
    const std::string seed = randomHex(kSecretLength);
    const std::string token = tokenOf(code, seed);
    database_.run("REPLACE INTO credentials (account, code_hash, token_seed, token_hash) VALUES (?, ?, ?, ?)",
                  {account, quickHash(code), seed, quickHash(token)});
    return {account, code, token};
}

std::optional<Credentials::Keys> Credentials::findByCode(const std::string& code) {
    const auto found =
        database_.run("SELECT account, token_seed FROM credentials WHERE code_hash = ?", {quickHash(code)});
    if (found.empty()) return std::nullopt;
    return Keys{found[0].text(0), code, tokenOf(code, found[0].text(1))};
}

std::optional<std::string> Credentials::accountOfToken(const std::string& token) {
    const auto found = database_.run("SELECT account FROM credentials WHERE token_hash = ?", {quickHash(token)});
    if (found.empty()) return std::nullopt;
    return found[0].text(0);
}

void Credentials::setPassword(const std::string& account, const std::string& restoreId, const std::string& password) {
    const std::string salt = randomHex(kSecretLength);
    // Replacing the row also puts its count and time of guesses back to their default of 0.
    database_.run("REPLACE INTO handovers (restore_id, account, salt, password_hash) VALUES (?, ?, ?, ?)",
                  {restoreId, account, salt, slowHash(password, salt)});
}

std::optional<std::string> Credentials::tryPassword(const std::string& restoreId, const std::string& password,
                                                    int now) {
    const auto found = database_.run(
        "SELECT account, salt, password_hash, wrong_guesses, guessed_at FROM handovers WHERE restore_id = ?",
        {restoreId});
    if (found.empty()) return std::nullopt;
    const Database::Record& handover = found[0];
    // The rest runs from the last guess that was checked: after a fifth wrong one at 1000, calls
    // are refused up to 4599, and at 4600 the count starts again from 0.
    const int wrongGuesses = now - handover.number(4) < kGuessRestSeconds ? handover.number(3) : 0;
    if (wrongGuesses >= kGuessLimit) return std::nullopt;

    const bool right = sameSecret(slowHash(password, handover.text(1)), handover.text(2));
    // A refused call does not get this far, so trying during the rest does not lengthen it.
    database_.run("UPDATE handovers SET wrong_guesses = ?, guessed_at = ? WHERE restore_id = ?",
                  {right ? 0 : wrongGuesses + 1, now, restoreId});
    return right ? std::optional(handover.text(0)) : std::nullopt;
}

}  // namespace server
