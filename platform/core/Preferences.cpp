/*
 * Keeps the settings in memory as one dictionary, which the getters search and set() changes and
 * then saves whole. No lock guards it, so calls must not overlap on different threads.
 */
#include "platform/core/Preferences.h"

#include <utility>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
std::string filePath() {
    return Files::getWritablePath() + "preferences.plist";
}

ValueMap& stored() {
    static std::string loadedFrom;
    static ValueMap values;
    // True at the first call, and again whenever the writable path has changed; the values then
    // come from the new file.
    if (loadedFrom != filePath()) {
        loadedFrom = filePath();
        values = Files::readPropertyList(loadedFrom);
    }
    return values;
}

// May return the fallback itself, so the result must be used before the caller's temporary Value
// dies.
const Value& find(const std::string& key, const Value& fallback) {
    const auto found = stored().find(key);
    return found == stored().end() ? fallback : found->second;
}
}  // namespace

bool Preferences::getBool(const std::string& key, bool fallback) {
    return find(key, fallback).asBool();
}

int Preferences::getInt(const std::string& key, int fallback) {
    return find(key, fallback).asInt();
}

float Preferences::getFloat(const std::string& key, float fallback) {
    return find(key, fallback).asFloat();
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) {
    return find(key, fallback).asString();
}

void Preferences::set(const std::string& key, const Value& value) {
    // Stores the new value and compares the old one, so setting an equal value queues no save.
    if (std::exchange(stored()[key], value) == value) return;
    Files::writePropertyList(filePath(), stored(), [path = filePath()](bool saved) {
        if (!saved) log::warn("Cannot save {}", path);
    });
}

}  // namespace engine
