#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

namespace common {

/// A settings file that cannot be used. The message names the file and the key at fault, never a value.
class SettingsError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The addresses, keys, salts and tokens of config/settings.json, shared by client and server.
/// Each field has the name of its key in the file.
struct Settings final {
    /// The tokens under which the attribution service knows the game's events.
    struct AttributionEvents {
        std::string tutorialBegin;
        std::string tutorialComplete;
        std::string questUnlock;
        std::string rank10;
        std::map<int, std::string> purchase;  ///< By the amount of premium currency in the pack.
    };

    /// Reads and checks a settings file. Throws SettingsError.
    static Settings load(const std::string& path);
    /// The same from JSON text; `origin` names the text in error messages.
    static Settings parse(const std::string& text, const std::string& origin = "settings");

    /// The settings that this process's client runs with: all empty until the start-up code sets them.
    static const Settings& current();
    static void setCurrent(Settings settings);

    // Addresses. No base address ends in a slash.
    std::string apiBaseUrl;
    std::string resourceBaseUrl;
    std::string lookupBaseUrl;  ///< Without a port: lookupPort is appended.
    int lookupPort = 0;
    std::string battleAddress;      ///< The address that the lookup service hands out.
    std::string battleHostPattern;  ///< Its "%s", if any, stands for that address, dots turned into dashes.
    int battlePort = 0;

    // Game API (see Wire.h).
    std::string signatureSalt;
    std::string requestKeyHead;
    std::string responseKeyHead;
    std::string keyMiddle;
    std::string keyTail;

    // Resource downloads.
    std::string resourceFileSalt;
    std::string resourceKeySalt;
    std::string resourceKeyTail;

    // Co-op socket.
    std::string socketSecret;
    std::string socketSalt;
    std::array<std::uint8_t, 3> envelopeKeys{};

    // Files on the device.
    std::array<std::uint32_t, 4> textureKey{};
    std::array<std::uint8_t, 2> fileScrambleKeys{};
    std::array<std::uint8_t, 4> resumeFileKeys{};

    // Store and attribution.
    std::string storePageUrl;
    std::string storeReceiptKey;  ///< The store signs receipts with it and the server checks them.
    std::string attributionAppToken;
    AttributionEvents attributionEvents;
};

}  // namespace common
