// The codings and the scrambled files of Zq.h.

#include "Classes/model/Zq.h"
#include "common/Codings.h"
#include "common/Settings.h"
#include "platform/core/Files.h"

namespace Zq {
namespace {

/// A stored length that exceeds the stored bytes by more than this marks the file as damaged.
constexpr int kMaxPadding = 4096;

/// Its own inverse.
std::string scrambled(std::string bytes) {
    const auto [first, second] = common::Settings::current().fileScrambleKeys;
    return common::xorPasses(std::move(bytes), std::array{first, first, second});
}

}  // namespace

std::string MD5(const std::string& bytes) {
    return common::md5Hex(bytes);
}

std::string base64encode(const std::string& bytes) {
    return common::base64Encode(bytes);
}

std::string base64decode(const std::string& text) {
    return common::base64Decode(text);
}

std::string XOR(std::string& bytes, int key) {
    return bytes = common::xorByte(bytes, key);
}

std::string XOR(const std::string& bytes, const std::string& key) {
    return common::xorKey(bytes, key);
}

std::string getResoucePath() {
    return Files::getWritablePath();
}

void saveFile(const std::string& name, const std::string& text, Files::Saved done, Files::Chain* chain) {
    const ValueMap dictionary = {{"m", base64encode(scrambled(text))}, {"k", static_cast<int>(text.size())}};
    Files::writePropertyList(getResoucePath() + name, dictionary, std::move(done), chain);
}

std::string loadFile(const std::string& name) {
    const Value dictionary = Files::readPropertyList(getResoucePath() + name);
    if (dictionary["m"].isNull() || dictionary["k"].isNull()) return {};
    std::string text = scrambled(base64decode(dictionary["m"].asString()));
    const int length = dictionary["k"].asInt();
    if (length < 0 || length - std::ssize(text) > kMaxPadding) return {};
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void removeFile(const std::string& name, Files::Saved done, Files::Chain* chain) {
    Files::remove(getResoucePath() + name, std::move(done), chain);
}

}  // namespace Zq
