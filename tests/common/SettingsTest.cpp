/*
 * Checks that settings are parsed into usable values and that a bad file is reported by key
 * without giving its value away. Each test starts from the shipped settings, spoils or replaces
 * single entries and parses the result, so the shipped file itself must be complete for the tests
 * to mean anything.
 */
#include "common/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/Paths.h"

using common::Settings;
using nlohmann::json;

namespace {

json shipped() {
    return json::parse(std::ifstream(common::sourceDirectory() / "config/settings.json"));
}

// Returns the message of a SettingsError, or a fixed phrase when parsing succeeds, so that a
// missing complaint shows in the failure output. Other exceptions pass through and fail the test.
std::string complaintAbout(const std::string& text) {
    try {
        Settings::parse(text);
    } catch (const common::SettingsError& error) {
        return error.what();
    }
    return "no complaint";
}

}  // namespace

TEST(Settings, ReadsHexWordsAndTrimsAddresses) {
    json file = shipped();
    file["apiBaseUrl"] = "https://game.test/api/";
    // Hex words may mix upper and lower case, and the last slash of an address is dropped.
    file["textureKey"][3] = "FEDCba98";
    const Settings settings = Settings::parse(file.dump());
    EXPECT_EQ(settings.apiBaseUrl, "https://game.test/api");
    EXPECT_EQ(settings.textureKey[3], 0xFEDCBA98);
}

TEST(Settings, NamesEveryMissingKey) {
    const json whole = shipped();
    // The keys come from the shipped file, so a new setting there is covered without a change
    // here, and has to be mandatory.
    for (const auto& [key, value] : whole.items()) {
        json file = whole;
        file.erase(key);
        EXPECT_EQ(complaintAbout(file.dump()), "settings: \"" + key + "\" is missing");
    }
}

TEST(Settings, NamesAnIllFormedKeyAndNeverItsValue) {
    // The word hunter2 marks values that must not leak into the message. Other entries sit just
    // outside a range, such as port 65536 and byte 256, or have the wrong type, such as a port
    // given as text.
    const std::pair<std::string, json> cases[] = {
        {"apiBaseUrl", "ftp://hunter2"},
        {"lookupPort", 65536},
        {"battlePort", "8002"},
        {"battleHostPattern", "http://%s%n"},
        {"signatureSalt", "hunter2"},
        {"envelopeKeys", {1, 2, 256}},
        {"fileScrambleKeys", {7, 0}},
        {"textureKey", {"00000000", "00000000", "00000000", "hunter2!"}},
        {"attributionAppToken", "UPPERCASE123"},
        {"attributionEvents", {{"tutorialBegin", 5}}},
    };
    for (const auto& [key, value] : cases) {
        json file = shipped();
        file[key] = value;
        const std::string complaint = complaintAbout(file.dump());
        EXPECT_NE(complaint.find(key), std::string::npos) << key << ": " << complaint;
        EXPECT_EQ(complaint.find("hunter2"), std::string::npos) << complaint;
    }
    EXPECT_EQ(complaintAbout("{"), "settings: is not a JSON object");
    EXPECT_THROW(Settings::load("/no/such/settings.json"), common::SettingsError);
}
