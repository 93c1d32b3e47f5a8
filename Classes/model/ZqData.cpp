/*
 * Keeps the game state in one lazily built object and merges server replies into it. updateAllData
 * passes the blocks of a reply on to the setters, which change known records in place, add new
 * ones and drop stacks whose count has reached zero. setUnit resolves ids against mobs, so the
 * creatures must be there before it runs. Two private files hold the account code and the kept
 * values; the constructor loads the latter, and setHelpPopup and setSelectedUnit write them back.
 */
#include "Classes/model/ZqData.h"

#include <algorithm>
#include <memory>

#include "Classes/model/JsonWriter.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqHooks.h"
#include "Classes/model/ZqNativeClass.h"
#include "common/Growth.h"
#include "platform/core/Preferences.h"

namespace {

constexpr const char* kAccountFile = "3174245f4bef23d4ec44c8ad7b8817d2";
constexpr const char* kParamFile = "30050dff6ef3813b9b9f0f77b4db7e76";
/// Earlier versions kept the account code in the clear under this stored setting.
constexpr const char* kOldAccountKey = "6ad063da4dba5bf8b7a7ab6673bdfc4d";
constexpr int kMaxBadgeCount = 99;

// saveWithParam and loadWithParam both walk this table, so a further kept integer needs just a row
// here. The string is its name in the file: after a rename the stored value is no longer found.
constexpr std::pair<const char*, int ZqData::*> kKeptNumbers[] = {
    {"patchVersion", &ZqData::patchVersion}, {"rebootVersion", &ZqData::rebootVersion},
    {"helpPopup", &ZqData::helpPopup},       {"selectedUnit", &ZqData::selectedUnit},
    {"questGroup", &ZqData::questGroup},
};

std::unique_ptr<ZqData> instance;

/// A block of a reply is one object or an array of them.
std::vector<const Json*> objectsOf(const Json* node) {
    // The pointers lead into the parsed reply and are good only while it lives.
    if (node && node->isObject()) return {node};
    std::vector<const Json*> objects = jsonElements(node);
    std::erase_if(objects, [](const Json* element) { return !element->isObject(); });
    return objects;
}

// Counts replace and do not add: a stack of 5 that meets a count of 3 becomes 3. An absent list
// stays absent, as a partial update would make it look fetched.
template <class Stack>
void applyCounts(RecordList<Stack>& stacks, ZqInt Stack::*idField, const Json* node) {
    if (!stacks) return;
    for (const Json* object : objectsOf(node)) {
        const RefPtr<Stack> update = Stack::make(object);
        Stack* owned = findRecord(stacks, idField, update.get()->*idField);
        if (update->count <= 0) {
            std::erase(*stacks, owned);
        } else if (owned) {
            owned->count = update->count;
        } else {
            stacks->push_back(update);
        }
    }
}

template <class T, class Predicate>
int badgeCount(const RecordList<T>& list, Predicate counts) {
    return static_cast<int>(std::min<std::ptrdiff_t>(std::ranges::count_if(orEmpty(list), counts), kMaxBadgeCount));
}

}  // namespace

ZqData* ZqData::getInstance() {
    // make_unique cannot reach the private constructor.
    if (!instance) instance.reset(new ZqData);
    return instance.get();
}

void ZqData::releaseAll() {
    instance.reset();
}

void ZqData::saveWithCode(const std::string& code, Files::Saved done) {
    Zq::saveFile(kAccountFile, code, std::move(done));
}

std::string ZqData::loadWithCode() {
    std::string code = Zq::loadFile(kAccountFile);
    if (!code.empty()) {
        // A launch that ended before the copy's result came has left the old setting behind; it goes once the file
        // holds the code on the disk.
        if (!Preferences::getString(kOldAccountKey).empty()) {
            Files::afterSaves([code] {
                // Read back and compared, since the old setting may go only when the file yields
                // the same code.
                if (Zq::loadFile(kAccountFile) == code) Preferences::set(kOldAccountKey, "");
            });
        }
        return code;
    }
    code = Preferences::getString(kOldAccountKey);
    // Until the file is on the disk, the old setting is the only copy.
    if (!code.empty()) {
        // The code is returned without waiting for this write; if it fails, the setting stays and
        // the next call tries again.
        saveWithCode(code, [](bool written) {
            if (written) Preferences::set(kOldAccountKey, "");
        });
    }
    return code;
}

std::string ZqData::getDeviceToken() {
    return Preferences::getString(ZqNativeClass::kDeviceTokenKey);
}

void ZqData::saveWithParam() const {
    ValueMap params = {{"UPID", UPID}};
    for (const auto& [key, field] : kKeptNumbers) params[key] = this->*field;
    Zq::saveFile(kParamFile, objectJSON(params));
}

// Runs inside the constructor while instance is still empty, so nothing called from here may use
// getInstance: it would start building a second object. A key that the file lacks leaves its field
// as it was.
void ZqData::loadWithParam() {
    const auto params = Json::parse(Zq::loadFile(kParamFile));
    if (!params) return;
    UPID = params->getString("UPID", UPID);
    for (const auto& [key, field] : kKeptNumbers) this->*field = params->getInt(key, this->*field);
}

bool ZqData::checkHelpPopup(HelpPopup page) const {
    const int bits = static_cast<int>(page);
    // With helpPopup at 5, Guest and LimitBreak are set: 5 & 2 is 0, so Fusion has not been shown.
    return (helpPopup & bits) == bits;
}

void ZqData::setHelpPopup(HelpPopup page) {
    helpPopup |= static_cast<int>(page);
    saveWithParam();
}

void ZqData::setSelectedUnit(int unit) {
    if (unit < 0 || unit >= common::kUnitCount) return;
    selectedUnit = unit;
    saveWithParam();
}

std::string ZqData::getUniqID() const {
    return user ? user->uniqId : std::string();
}

ZqObjMob* ZqData::getMobWithID(int uniqId) const {
    return findRecord(mobs, &ZqObjMob::uniqId, uniqId);
}

ZqObjMob* ZqData::getMobWithJSON(const Json* object) const {
    return object ? getMobWithID(ZqInt(object->get("x"))) : nullptr;
}

const RefVector<ZqObjMob>* ZqData::getUnitWithIndex(int unit) const {
    // The pointer leads into units and is invalid once setUnit has run.
    if (!units || unit < 0 || unit >= std::ssize(*units)) return nullptr;
    return &(*units)[unit];
}

ZqObjMob* ZqData::getMobWithUnitNo(int unit, int slot) const {
    const RefVector<ZqObjMob>* members = getUnitWithIndex(unit);
    if (!members || slot < 0 || slot >= std::ssize(*members)) return nullptr;
    return (*members)[slot];
}

RefVector<ZqObjMob> ZqData::getMobWithMID(int masterId, RefVector<ZqObjMob> list) const {
    for (ZqObjMob* mob : orEmpty(mobs)) {
        if (mob->masterId == masterId && !mob->isLocked() && mob->getUnit() < 0) list.push_back(mob);
    }
    return list;
}

RefVector<ZqObjMob> ZqData::getMobEvo(const ZqObjMob* base, const std::vector<ZqInt>& masterIds) const {
    RefVector<ZqObjMob> chosen;
    // Compares unique ids, not species, and allows a null base. If masterIds is 5, 5 and two free
    // creatures have species 5, the second round skips the one already chosen and takes the other;
    // with only one, the result has one entry.
    const auto isAvailable = [&](const ZqObjMob* mob) {
        const auto isSame = [mob](const ZqObjMob* other) { return other && other->uniqId == mob->uniqId; };
        return !isSame(base) && std::ranges::none_of(chosen, isSame);
    };
    for (const int masterId : masterIds) {
        const RefVector<ZqObjMob> candidates = getMobWithMID(masterId);
        const auto found = std::ranges::find_if(candidates, isAvailable);
        if (found != candidates.end()) chosen.push_back(*found);
    }
    return chosen;
}

ZqObjItem* ZqData::getItemWithID(int itemId) const {
    return findRecord(items, &ZqObjItem::itemId, itemId);
}

ZqObjSkill* ZqData::getSkillWithID(int skillId) const {
    return findRecord(skills, &ZqObjSkill::skillId, skillId);
}

bool ZqData::checkMobHistory(int masterId) const {
    return std::find(mobHistory.begin(), mobHistory.end(), masterId) != mobHistory.end();
}

RecordList<ZqObjMob> ZqData::updateAllData(const Json* root) {
    if (!root) return std::nullopt;
    if (user) user->init(root->get("u"));
    // Comes after the player's update so that the header shows the new values.
    if (hubScene) ZqHooks::get().updateHeader(*hubScene);
    setItemCount(root->get("i"));
    setSkillCount(root->get("s"));
    return updateMobReturnAddMob(root->get("m"));
}

RecordList<ZqObjMob> ZqData::updateMobReturnAddMob(const Json* node) {
    if (!mobs) return std::nullopt;
    RefVector<ZqObjMob> added;
    for (const Json* object : objectsOf(node)) {
        RefPtr<ZqObjMob> mob = getMobWithJSON(object);
        if (mob) {
            // Updating in place keeps the record that the units and any RefPtr hold.
            mob->init(object);
        } else {
            mob = ZqObjMob::make(object);
            mob->isNew = true;
            mobs->push_back(mob);
            added.push_back(mob);
        }
        mob->setMaster();
        mob->setSkill(object->get("ms"));
    }
    if (added.empty()) return std::nullopt;
    return added;
}

void ZqData::setItemCount(const Json* node) {
    applyCounts(items, &ZqObjItem::itemId, node);
}

void ZqData::setSkillCount(const Json* node) {
    applyCounts(skills, &ZqObjSkill::skillId, node);
}

void ZqData::setUnit(const Json* array) {
    if (!array) return;
    units.emplace();
    for (const Json* ids : jsonElements(array)) {
        RefVector<ZqObjMob>& members = units->emplace_back();
        for (const int id : jsonIds(ids)) {
            // An unknown id leaves no gap: from 7, 8, 9 without an 8, creature 9 lands in slot 1.
            if (ZqObjMob* mob = getMobWithID(id)) members.push_back(mob);
        }
    }
}

void ZqData::setInfos(const Json* array) {
    if (!array) return;
    infos = ZqObjInfo::makeVector(array);
    resetInfoUnread();
    infoFetchTime = Zq::getTimerNow();
}

void ZqData::setMobFlagAll(bool selected) {
    for (ZqObjMob* mob : orEmpty(mobs)) mob->selected = selected;
}

void ZqData::removeMob(const ZqObjMob* mob) {
    // May free the record, so the caller needs its own RefPtr to use it afterwards. Units keep
    // their references.
    if (mobs) std::erase(*mobs, mob);
}

void ZqData::addMobHistory(int masterId) {
    // Repeats are stored again; checkMobHistory asks only whether the id occurs.
    if (masterId > 0) mobHistory.emplace_back(masterId);
}

void ZqData::resetInfoUnread() {
    unreadInfoCount = badgeCount(infos, [](const ZqObjInfo* info) { return !info->opened; });
}

void ZqData::resetMissionCleared() {
    for (ZqObjMission* mission : orEmpty(missions)) {
        // getData gives confirmed values, so a raise still pending does not count yet. The
        // progress must be set before the cleared missions are counted.
        mission->progress = ZqDataStore::getInstance()->getData(mission->counterKey.asString());
    }
    clearedMissionCount = badgeCount(missions, [](const ZqObjMission* mission) { return mission->isCleared(); });
}
