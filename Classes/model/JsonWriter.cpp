/*
 * Turns engine values into JSON text. valueJSON chooses the form by type, and arrays and objects
 * call it again for their elements, so nested data is written by recursion.
 */
#include "Classes/model/JsonWriter.h"

#include <fmt/core.h>

#include <cmath>

using engine::Value;

namespace {

std::string escaped(char c) {
    switch (c) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\b': return "\\b";
        case '\t': return "\\t";
        case '\n': return "\\n";
        case '\f': return "\\f";
        case '\r': return "\\r";
        default: break;
    }
    const unsigned byte = static_cast<unsigned char>(c);
    return byte < ' ' ? fmt::format("\\u{:04x}", byte) : std::string(1, c);
}

std::string stringJSON(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) json += escaped(c);
    return json + '"';
}

std::string arrayJSON(const engine::ValueVector& list) {
    std::string json = "[";
    for (const Value& element : list) {
        // Text longer than the opening bracket means an element has been written, so a comma is
        // due. An empty list gives [].
        if (json.size() > 1) json += ',';
        json += valueJSON(element);
    }
    return json + ']';
}

}  // namespace

std::string valueJSON(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Integer: return std::to_string(value.asInt());
        case Value::Type::Boolean: return value.asBool() ? "true" : "false";
        // JSON has no form for infinity or NaN, so they become null.
        case Value::Type::Double: return std::isfinite(value.asDouble()) ? fmt::format("{}", value.asDouble()) : "null";
        case Value::Type::String: return stringJSON(value.asString());
        case Value::Type::Vector: return arrayJSON(value.asValueVector());
        case Value::Type::Map: return objectJSON(value.asValueMap());
        default: return "null";
    }
}

std::string objectJSON(const engine::ValueMap& map) {
    std::string json = "{";
    for (const auto& [key, value] : map) {
        if (json.size() > 1) json += ',';
        json += stringJSON(key) + ':' + valueJSON(value);
    }
    return json + '}';
}
