#include "Classes/model/ZqRecord.h"

std::string jsonText(const Json* node) {
    return node ? node->asString() : std::string();
}

int jsonInt(const Json* node) {
    return node && node->isNumber() ? node->asInt() : 0;
}

int jsonNumericText(const Json* node) {
    return ZqInt(jsonText(node));
}

std::vector<const Json*> jsonElements(const Json* node) {
    std::vector<const Json*> elements;
    if (!node || !node->isArray()) return elements;
    for (const Json& element : *node) elements.push_back(&element);
    return elements;
}

std::vector<ZqInt> jsonIds(const Json* node) {
    std::vector<ZqInt> ids;
    for (const Json* element : jsonElements(node)) ids.emplace_back(jsonInt(element));
    return ids;
}
