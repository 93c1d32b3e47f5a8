// The digests and bodies here were worked out with Python's hashlib and base64.

#include "common/Wire.h"

#include <gtest/gtest.h>

#include "common/Codings.h"

using namespace common;
using namespace std::string_literals;

namespace {

// The strings differ from one another, and so do most of their lengths, so that swapping two of
// them changes the known answers. Altering one means working out the answers again.
Settings knownSettings() {
    return {.signatureSalt = "sssssssssssssssSSSSSSSSSSSSSSS",
            .requestKeyHead = "0123456789abcdefghijABCDEFGHIJ",
            .responseKeyHead = "zyxwvutsrqponmlkjihgfedcba987",
            .keyMiddle = "middle",
            .keyTail = "tail-tail-tail-tail-tail-tail-",
            .resourceFileSalt = "file-salt-1",
            .resourceKeySalt = "key-salt-of-22-letters",
            .resourceKeyTail = "key-tail-11",
            .socketSecret = "sixteen-letters!",
            .socketSalt = "salty"};
}

}  // namespace

TEST(Codings, Md5IsZeroPaddedLowercaseHex) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("a"), "0cc175b9c0f1b6a831c399e269772661");
}

TEST(Codings, Base64RoundTripsEveryRemainder) {
    // The lengths cover all three remainders by 3, which give two, one or no padding signs. The s
    // suffix keeps the zero bytes that a plain literal would end at.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xfb\xff\0\0"s, "+/8AAA=="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64Encode(bytes), text);
        EXPECT_EQ(base64Decode(text), bytes);
    }
}

TEST(Codings, Base64DecodingStopsAtTheFirstForeignCharacter) {
    // Decoding ends without an error and keeps the whole bytes gathered so far. A lone Y after a
    // full group holds 6 bits and adds nothing, while YmE holds 18 and adds two bytes. Padding
    // ends the text too, so what follows it is dropped.
    const std::pair<std::string, std::string> cases[] = {{"Zm9v\nYmFy", "foo"}, {"Zg==Zm9v", "f"}, {"Zm9vY", "foo"},
                                                         {"Zm9vYmE", "fooba"},  {" Zm9v", ""},     {"Zm\0v"s, "f"}};
    for (const auto& [text, bytes] : cases) EXPECT_EQ(base64Decode(text), bytes) << text;
}

TEST(Codings, XorUsesTheLowByteOrTheRepeatedKey) {
    // Only the low byte of 288 counts, which is 32 and flips the case of a letter. The two-byte
    // key starts over at the third letter: a and c meet the space, b meets 1 and becomes c.
    EXPECT_EQ(xorByte("abc", 256 + 32), "ABC");
    EXPECT_EQ(xorKey("abc", " \x01"), "AcC");
    EXPECT_EQ(xorKey("a", "   "), "A");
    EXPECT_EQ(xorKey("abc", ""), "abc");
}

TEST(Wire, BodiesMatchKnownAnswers) {
    // The text outlasts the key, so the wrap is exercised, and its Japanese letters take several
    // bytes each, so a key advanced by character instead of byte would give another body.
    const std::string json = R"({"name":"アレク","note":"long enough for the key to start over at its first byte"})";
    const std::string request =
        "SxNcUllQFA0a2uPAgOfJheXHS0ZjLCwwIGR9aiUlAw5EAQIKAQYBTEsbE0kYRRFBAglUVBUGTF4AABsYDRsXDB4NUUUSWkBGFlFRSxIWQwYc"
        "EgJKFA==";
    const std::string response =
        "AVsWFhsQVklQkvLNje7AiOjGSktECwsXB0MDGlsCBwNECQsbFA4EDRIOG0xZHARJB0gNQR0DDQcVCB5ZVA4fCV9aGAxXHwEHUxQYAhwaTQ4S"
        "HgxKGg==";
    // Requests and responses use different key heads, so the same text gives two bodies. Checking
    // both directions against fixed text also catches an error that encoding and decoding share,
    // which a round trip would hide.
    EXPECT_EQ(encodeRequest(knownSettings(), json), request);
    EXPECT_EQ(decodeRequest(knownSettings(), request), json);
    EXPECT_EQ(encodeResponse(knownSettings(), json), response);
    EXPECT_EQ(decodeResponse(knownSettings(), response), json);
}

TEST(Wire, DigestsMatchKnownAnswers) {
    const Settings settings = knownSettings();
    EXPECT_EQ(requestSignature(settings, "tok", 1700000000), "eb0db2f8dc629247c37be7a32d025312");
    // An empty token is still a valid input, as is a time of a single digit.
    EXPECT_EQ(requestSignature(settings, "", 3), "9f0ab9767011682278edbb849ccb4b64");
    EXPECT_EQ(resourceFileDigest(settings, "001/7.pvr.ccz"), "6e12e3f8593b915cea37311aa3c4566f");
    // The digest for a file's key depends on a time as well as the path, unlike the file digest
    // above, which takes the path alone.
    EXPECT_EQ(resourceKeyDigest(settings, "001/7.pvr.ccz", 1700000000), "7cdda84f27e4bfc7b937f6cf6d4060a6");
    EXPECT_EQ(socketAuthKey(settings, "10.0.0.1", "99"), "678a137f9c43c01c9126a93df668e57b");
}
