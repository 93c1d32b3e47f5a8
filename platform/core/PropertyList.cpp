#include "platform/core/PropertyList.h"

#include <pugixml.hpp>
#include <sstream>

namespace engine {

namespace {
constexpr int kDeepest = 64;

Value readValue(pugi::xml_node node, int depth) {
    const std::string_view kind = node.name();
    if (depth > kDeepest) return {};
    if (kind == "string") return node.text().get();
    if (kind == "integer") return Value(node.text().get()).asInt();
    if (kind == "real") return node.text().as_double();
    if (kind == "true" || kind == "false") return kind == "true";
    if (kind == "array") {
        ValueVector elements;
        for (const pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) elements.push_back(readValue(child, depth + 1));
        }
        return elements;
    }
    if (kind != "dict") return {};
    ValueMap members;
    for (const pugi::xml_node key : node.children("key")) {
        members[key.text().get()] = readValue(key.next_sibling(), depth + 1);
    }
    return members;
}

void writeValue(pugi::xml_node parent, const Value& value) {
    const auto writeText = [&](const char* kind) { parent.append_child(kind).text() = value.asString().c_str(); };
    switch (value.getType()) {
        case Value::Type::Byte:
        case Value::Type::Integer: return writeText("integer");
        case Value::Type::Float:
        case Value::Type::Double: return writeText("real");
        case Value::Type::Boolean: parent.append_child(value.asBool() ? "true" : "false"); return;
        case Value::Type::Vector: {
            const pugi::xml_node array = parent.append_child("array");
            for (const Value& element : value.asValueVector()) writeValue(array, element);
            return;
        }
        case Value::Type::Map: {
            pugi::xml_node dictionary = parent.append_child("dict");
            for (const auto& [key, member] : value.asValueMap()) {
                dictionary.append_child("key").text() = key.c_str();
                writeValue(dictionary, member);
            }
            return;
        }
        default: return writeText("string");
    }
}
}  // namespace

std::optional<ValueMap> parsePropertyList(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single)) {
        return std::nullopt;
    }
    const pugi::xml_node root = document.child("plist").child("dict");
    if (!root) return std::nullopt;
    return readValue(root, 0).asValueMap();
}

std::string formatPropertyList(const ValueMap& dictionary) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("plist");
    root.append_attribute("version") = "1.0";
    writeValue(root, dictionary);
    std::ostringstream xml;
    document.save(xml);
    return std::move(xml).str();
}

}  // namespace engine
