/*
 * Checks two formats exchanged with outside peers: Socket.IO frames, decoded and encoded as text,
 * and signed store receipts. Frames go through decode, which yields a packet or nothing, and
 * through encode for refusals. Receipts are issued, turned to text, signed and verified, and the
 * signature must cover exactly that text.
 */
#include <gtest/gtest.h>

#include "common/SocketIoPacket.h"
#include "common/StoreReceipt.h"

using common::SocketIoPacket;
using common::StoreReceipt;
using Type = SocketIoPacket::Type;

TEST(SocketIoPacket, DecodesWhatPeersSend) {
    // An Open frame yields its sid as the text. An argument that is a string is unescaped, while
    // an object is kept as JSON, so both forms of the event read the same. The 17 in 4217 is an
    // acknowledgement number and is skipped. Events on another namespace come out as Ignored with
    // nsp left at its default, whereas connects and their errors keep theirs.
    const struct {
        std::string frame;
        Type type;
        std::string name, text, nsp = "/";
    } cases[] = {
        {R"(0{"sid":"a","pingInterval":25000,"pingTimeout":20000})", Type::Open, "", "a"},
        {"40", Type::Connect, "", ""},
        {"40/,", Type::Connect, "", ""},
        {R"(40/admin,{"token":"x"})", Type::Connect, "", "", "/admin"},
        {"40/admin", Type::Connect, "", "", "/admin"},
        {R"(42["evt","{\"s\":1}"])", Type::Event, "evt", R"({"s":1})"},
        {R"(4217["evt",{"s":1}])", Type::Event, "evt", R"({"s":1})"},
        {R"(42["end"])", Type::Event, "end", ""},
        {R"(42/admin,["evt","x"])", Type::Ignored, "", ""},
        {"41/admin,", Type::Ignored, "", ""},
        {R"(44/admin,{"message":"no"})", Type::ConnectError, "", "no", "/admin"},
        {R"(44{"message":"no"})", Type::ConnectError, "", "no"},
    };
    for (const auto& each : cases) {
        const auto packet = SocketIoPacket::decode(each.frame);
        ASSERT_TRUE(packet) << each.frame;
        EXPECT_EQ(std::tie(packet->type, packet->name, packet->text, packet->nsp),
                  std::tie(each.type, each.name, each.text, each.nsp));
    }
}

TEST(SocketIoPacket, RefusesAnotherNamespaceOnIt) {
    const SocketIoPacket refusal{.type = Type::ConnectError, .text = "Invalid namespace", .nsp = "/admin"};
    EXPECT_EQ(refusal.encode(), R"(44/admin,{"message":"Invalid namespace"})");
    // The root namespace is left out of the frame. The extra parentheses keep the macro from
    // splitting its argument at the comma between the braces.
    EXPECT_EQ((SocketIoPacket{.type = Type::ConnectError, .text = "no"}.encode()), R"(44{"message":"no"})");
}

// The frames fail at different depths: no type, a type without its payload, an event without a
// name or with a number for one, JSON cut short, and a byte that is not UTF-8.
TEST(SocketIoPacket, SurvivesMalformedFrames) {
    for (const char* frame :
         {"", "x", "0", "0[]", "4", "49", "42", "42[]", "42[1]", "42{}", "42[\"a\",", "42[\"\xff\"]"}) {
        EXPECT_FALSE(SocketIoPacket::decode(frame)) << frame;
    }
    // The brackets balance, so this is valid JSON whose only trouble is its depth, which could
    // exhaust the stack of recursive code. Refusing it or giving back a short text are both
    // accepted; crashing is not.
    const std::size_t depth = 200'000;
    const auto deep = SocketIoPacket::decode("42[\"evt\"," + std::string(depth, '[') + std::string(depth + 1, ']'));
    EXPECT_TRUE(!deep || deep->text.size() < 1000);
}

TEST(StoreReceipt, IsUniqueAndCannotBeForged) {
    const StoreReceipt receipt = StoreReceipt::issue("pack30", 1000);
    // Product and time are equal, so the order number alone has to tell two purchases apart.
    EXPECT_NE(receipt.orderId, StoreReceipt::issue("pack30", 1000).orderId);
    const std::string text = receipt.toText();
    const std::string signature = StoreReceipt::sign(text, "key");

    const auto verified = StoreReceipt::verify(text, signature, "key");
    ASSERT_TRUE(verified);
    EXPECT_EQ(verified->orderId, receipt.orderId);
    EXPECT_EQ(verified->productId, "pack30");

    // Each refusal changes one thing: the key, the signature, or the product under an old
    // signature. The last has a valid signature over JSON that is no receipt, so verify must check
    // the shape as well.
    EXPECT_FALSE(StoreReceipt::verify(text, signature, "other key"));
    EXPECT_FALSE(StoreReceipt::verify(text, "", "key"));
    EXPECT_FALSE(StoreReceipt::verify(StoreReceipt{receipt.orderId, "pack360", 1000}.toText(), signature, "key"));
    EXPECT_FALSE(StoreReceipt::verify("[]", StoreReceipt::sign("[]", "key"), "key"));
}
