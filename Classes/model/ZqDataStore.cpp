/*
 * Holds two maps of counters: the confirmed values that getData reads, and the pending ones that
 * getPendingData hands to the transport. setAllData confirms values without touching the pending
 * map, so that is emptied separately through clearUpdateDate. Pending values reach the file only
 * through setData with persist, and restore brings them back.
 */
#include "Classes/model/ZqDataStore.h"

#include <memory>

#include "Classes/model/JsonWriter.h"
#include "Classes/model/Zq.h"

namespace {

constexpr const char* kPendingFile = "3bb1e7539aacc603123fd2c21f2e45b5";

std::unique_ptr<ZqDataStore> instance;

}  // namespace

ZqDataStore* ZqDataStore::getInstance() {
    if (!instance) instance = std::make_unique<ZqDataStore>();
    return instance.get();
}

void ZqDataStore::releaseAll() {
    instance.reset();
}

int ZqDataStore::getData(const std::string& key) const {
    const auto found = confirmedCounters.find(key);
    return found == confirmedCounters.end() ? 0 : found->second.getInt();
}

void ZqDataStore::setDataCash(const std::string& key, int value) {
    pendingCounters[key] = value;
}

void ZqDataStore::raise(const std::string& key, int step) {
    // Builds on the confirmed value: with 4 confirmed, two raises in a row both leave 5 pending.
    setDataCash(key, ZqInt(getData(key)) += step);
}

void ZqDataStore::setData(const std::string& key, int value, bool persist) {
    confirmedCounters[key] = value;
    if (!persist) return;
    setDataCash(key, value);
    Zq::saveFile(kPendingFile, objectJSON(pendingCounters));
}

void ZqDataStore::restore() {
    const std::string text = Zq::loadFile(kPendingFile);
    if (text.empty()) return engine::log::debug("DataStore restore no data!");
    const auto counters = Json::parse(text);
    if (!counters || !counters->isObject()) return;
    // Reached only with a readable object, so a damaged file leaves the pending values alone.
    pendingCounters.clear();
    for (const Json& counter : *counters) setDataCash(counter.name(), counter.asInt());
}

void ZqDataStore::setAllData(const Json* counters) {
    if (!counters || !counters->isObject()) return;
    for (const Json& counter : *counters) setData(counter.name(), counter.asInt(), false);
}

void ZqDataStore::clearUpdateDate(bool removeFile) {
    pendingCounters.clear();
    if (removeFile) Zq::removeFile(kPendingFile);
}
