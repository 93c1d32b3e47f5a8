#include "common/Envelope.h"

#include <nlohmann/json.hpp>

#include "common/Codings.h"

namespace common {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kShortestCoded = 5;

}  // namespace

std::string sealEnvelope(const Settings& settings, std::string json) {
    const std::size_t length = json.size();
    return Json{{"m", base64Encode(xorPasses(std::move(json), settings.envelopeKeys))}, {"s", length}}.dump();
}

std::optional<std::string> openEnvelope(const Settings& settings, std::string_view envelope) {
    const Json object = Json::parse(envelope, nullptr, false);
    const auto coded = object.find("m");
    if (coded == object.end() || !coded->is_string()) return std::nullopt;
    const auto& letters = coded->get_ref<const std::string&>();
    if (letters.size() < kShortestCoded) return std::nullopt;

    std::string text = xorPasses(base64Decode(letters), settings.envelopeKeys);
    // The length only ever cuts: padding would add nothing to read, and let a peer ask for any amount of memory.
    const auto stated = object.find("s");
    const double length = stated != object.end() && stated->is_number() ? stated->get<double>() : 0;
    if (length >= 1 && length < static_cast<double>(text.size())) text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace common
