/*
 * Loads the program's settings from JSON and checks each value on the way in. load reads the file,
 * and parse wraps the root object in a Reader that the three read functions ask for one key after
 * another. The first value that does not fit throws a SettingsError with the origin and the full
 * key, so parse returns a Settings only when everything was accepted. The current settings are one
 * shared object, default-constructed until setCurrent replaces it; loading alone does not change
 * it.
 */
#include "common/Settings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>

namespace common {
namespace {

using Json = nlohmann::json;

// Each amount here is also a required key under "purchase", so adding one makes settings without
// its token fail to load.
constexpr std::array kPacksWithEvents = {5, 30, 65, 140, 230, 360};
constexpr std::string_view kTokenAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kHexAlphabet = "0123456789abcdefABCDEF";
constexpr std::size_t kEventTokenLength = 6;

bool isMadeOf(const std::string& text, std::string_view alphabet, std::size_t length) {
    return text.size() == length && text.find_first_not_of(alphabet) == std::string::npos;
}

bool isIntegerIn(const Json& node, int low, int high) {
    // The type test refuses 80.0 and "80". The range is tested on the JSON number before any
    // conversion to int, so 4294967297 fails instead of wrapping to 1.
    return node.is_number_integer() && node >= low && node <= high;
}

/// Typed access to the members of one JSON object; whatever does not fit throws, naming the key.
class Reader final {
public:
    Reader(const Json& object, std::string origin, std::string prefix = "")
        : object_(object), origin_(std::move(origin)), prefix_(std::move(prefix)) {}

    Reader section(const std::string& key) const {
        require(member(key).is_object(), key, "must be an object");
        // The prefix grows with each section, so that a complaint names the whole path, such as
        // "attributionEvents.purchase.30".
        return {member(key), origin_, prefix_ + key + "."};
    }

    std::string text(const std::string& key) const {
        const Json& node = member(key);
        require(node.is_string() && !node.get<std::string>().empty(), key, "must be a text that is not empty");
        return node.get<std::string>();
    }

    std::string url(const std::string& key) const {
        std::string value = text(key);
        while (value.ends_with('/')) value.pop_back();
        require(value.starts_with("http://") || value.starts_with("https://"), key, "must be an http(s) address");
        return value;
    }

    std::string hostPattern(const std::string& key) const {
        std::string value = url(key);
        // Only whether %s occurs is noted here; the count of % below then has to match. "%s"
        // passes with 1 and 1, a plain host with 0 and 0, while "%s%s" counts 2 and "%d" counts 1
        // against 0, so both fail.
        const int marks = value.find("%s") == std::string::npos ? 0 : 1;
        require(std::ranges::count(value, '%') == marks, key, "may hold one %s and no other %");
        return value;
    }

    std::string secret(const std::string& key, std::size_t length) const {
        std::string value = text(key);
        // From space to tilde, so control characters fail, and so does each byte of a multi-byte
        // character. That makes the length in bytes the number of characters as well.
        const bool ascii = std::ranges::all_of(value, [](char c) { return c >= ' ' && c <= '~'; });
        require(ascii && value.size() == length, key, "must be " + std::to_string(length) + " ASCII characters");
        return value;
    }

    std::string token(const std::string& key, std::size_t length) const {
        std::string value = text(key);
        require(isMadeOf(value, kTokenAlphabet, length), key,
                "must be " + std::to_string(length) + " lower-case letters and digits");
        return value;
    }

    int port(const std::string& key) const {
        require(isIntegerIn(member(key), 1, 65535), key, "must be a port from 1 to 65535");
        return member(key).get<int>();
    }

    template <std::size_t N>
    std::array<std::uint8_t, N> bytes(const std::string& key) const {
        const Json& node = member(key);
        const auto isByte = [](const Json& element) { return isIntegerIn(element, 0, 255); };
        // The range has to be tested before get, whose conversion to a byte would turn 256 into 0
        // without complaint.
        require(node.is_array() && node.size() == N && std::all_of(node.begin(), node.end(), isByte), key,
                "must be " + std::to_string(N) + " numbers from 0 to 255");
        return node.get<std::array<std::uint8_t, N>>();
    }

    std::array<std::uint32_t, 4> words(const std::string& key) const {
        std::array<std::uint32_t, 4> words{};
        const Json& node = member(key);
        const auto isWord = [](const Json& element) {
            return element.is_string() && isMadeOf(element.get<std::string>(), kHexAlphabet, 8);
        };
        require(node.is_array() && node.size() == words.size() && std::all_of(node.begin(), node.end(), isWord), key,
                "must be 4 texts of 8 hexadecimal digits");
        for (std::size_t i = 0; i < words.size(); ++i) {
            // stoul alone would also take a sign, leading blanks or "0x" and stop at the first bad
            // character. isWord has ruled these out, and eight digits always fit 32 bits.
            words[i] = static_cast<std::uint32_t>(std::stoul(node[i].get<std::string>(), nullptr, 16));
        }
        return words;
    }

    void require(bool holds, const std::string& key, const std::string& complaint) const {
        // The message gives the place and the rule but not the value found, as many of these
        // values are secrets.
        if (!holds) throw SettingsError(origin_ + ": \"" + prefix_ + key + "\" " + complaint);
    }

private:
    // Lookups go through here so that a missing key ends in a SettingsError with its full name,
    // not in the JSON library's own exception.
    const Json& member(const std::string& key) const {
        require(object_.contains(key), key, "is missing");
        return object_.at(key);
    }

    // Not owned: the parsed JSON must outlive this Reader and the sections made from it. In parse,
    // root does.
    const Json& object_;
    std::string origin_;
    std::string prefix_;
};

void readAddresses(const Reader& in, Settings& out) {
    out.apiBaseUrl = in.url("apiBaseUrl");
    out.resourceBaseUrl = in.url("resourceBaseUrl");
    out.lookupBaseUrl = in.url("lookupBaseUrl");
    out.lookupPort = in.port("lookupPort");
    out.battleAddress = in.text("battleAddress");
    out.battleHostPattern = in.hostPattern("battleHostPattern");
    out.battlePort = in.port("battlePort");
    out.storePageUrl = in.url("storePageUrl");
}

// The lengths are exact, so a secret that is one character short or carries a stray blank stops
// the load here.
void readKeys(const Reader& in, Settings& out) {
    out.signatureSalt = in.secret("signatureSalt", 30);
    out.requestKeyHead = in.secret("requestKeyHead", 30);
    out.responseKeyHead = in.secret("responseKeyHead", 29);
    out.keyMiddle = in.secret("keyMiddle", 6);
    out.keyTail = in.secret("keyTail", 30);
    out.resourceFileSalt = in.secret("resourceFileSalt", 11);
    out.resourceKeySalt = in.secret("resourceKeySalt", 22);
    out.resourceKeyTail = in.secret("resourceKeyTail", 11);
    out.socketSecret = in.secret("socketSecret", 16);
    out.socketSalt = in.secret("socketSalt", 5);
    out.envelopeKeys = in.bytes<3>("envelopeKeys");
    out.textureKey = in.words("textureKey");
    out.fileScrambleKeys = in.bytes<2>("fileScrambleKeys");
    // The first byte is applied twice and cancels, so a second byte of 0 would leave private files readable.
    in.require(out.fileScrambleKeys[1] != 0, "fileScrambleKeys", "must not end in 0");
    out.resumeFileKeys = in.bytes<4>("resumeFileKeys");
    out.storeReceiptKey = in.text("storeReceiptKey");
}

void readAttribution(const Reader& in, Settings& out) {
    out.attributionAppToken = in.token("attributionAppToken", 12);
    const Reader events = in.section("attributionEvents");
    out.attributionEvents.tutorialBegin = events.token("tutorialBegin", kEventTokenLength);
    out.attributionEvents.tutorialComplete = events.token("tutorialComplete", kEventTokenLength);
    out.attributionEvents.questUnlock = events.token("questUnlock", kEventTokenLength);
    out.attributionEvents.rank10 = events.token("rank10", kEventTokenLength);
    const Reader packs = events.section("purchase");
    // The amount in decimal is the key: 30 reads the member "30" and is stored under the number
    // 30.
    for (const int amount : kPacksWithEvents) {
        out.attributionEvents.purchase[amount] = packs.token(std::to_string(amount), kEventTokenLength);
    }
}

Settings& currentSettings() {
    // Built at the first call, so it does not depend on the order in which other files' globals
    // are initialized.
    static Settings settings;
    return settings;
}

}  // namespace

Settings Settings::load(const std::string& path) {
    const std::ifstream file(path, std::ios::binary);
    if (!file) throw SettingsError(path + ": cannot be read");
    std::ostringstream text;
    // An empty file leaves the text empty, which parse then refuses as no JSON object.
    text << file.rdbuf();
    return parse(text.str(), path);
}

Settings Settings::parse(const std::string& text, const std::string& origin) {
    // With exceptions off, broken JSON yields a discarded value. That is no object either, so bad
    // syntax and a root of the wrong type are caught by the same test.
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) throw SettingsError(origin + ": is not a JSON object");
    const Reader in(root, origin);
    Settings settings;
    readAddresses(in, settings);
    readKeys(in, settings);
    readAttribution(in, settings);
    return settings;
}

const Settings& Settings::current() {
    return currentSettings();
}

void Settings::setCurrent(Settings settings) {
    // Assigns into the same object: a reference obtained from current stays valid and reads the
    // new values from then on. Nothing here locks, so call it while no other thread is reading
    // them.
    currentSettings() = std::move(settings);
}

}  // namespace common
