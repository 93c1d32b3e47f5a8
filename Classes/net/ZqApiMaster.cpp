/*
 * Downloads the master tables into ZqMaster and queues the pictures they call for. Most operations
 * are one call of `download`, told which reply member to read, which table to fill and how to
 * build it. Some add a step that runs once the new table is in place and puts missing pictures on
 * ZqResouce's queue. Creature pictures and item icons are checked one by one, while gacha and
 * event banners are renewed a folder at a time.
 */
#include "Classes/net/ZqApiMaster.h"

#include <algorithm>

#include "Classes/model/Zq.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/net/ApiRequest.h"
#include "Classes/net/ZqResouce.h"
#include "platform/core/Files.h"

namespace {

ApiRequest masterRequest(const char* path) {
    return ApiRequest(path).checkVersion(false);
}

/// Replaces one table with what `build` makes of the reply's member `key`, and then runs `afterwards`.
template <class Table>
void download(const char* path, const char* key, Table ZqMaster::*table, Table (*build)(const Json*),
              const ApiReply<>& callback, void (*afterwards)(const Json& root) = ApiRequest::applyNothing) {
    // Everything is captured by value, because the reply comes after `download` has returned.
    masterRequest(path).fetch(callback, [=](const Json& root, const auto& done) {
        // The table is built in a local variable first, so that a failed build leaves the current
        // one untouched.
        Table rows = build(root.get(key));
        if (!rows) return done(ApiStatus::LinkError);
        ZqMaster::getInstance()->*table = std::move(rows);
        // Must follow the assignment: the picture steps read the new table through ZqMaster, not
        // from `root`.
        afterwards(root);
        done(ApiStatus::Ok);
    });
}

void queueIfMissing(const char* folder, int id) {
    ZqResouce::getInstance()->checkResouceFile(Folder::picture(folder, std::to_string(id)));
}

void queueCreaturePictures(const Json& /*root*/) {
    // The table can be dereferenced without a test because `download` runs this only after storing
    // one that is not null.
    for (const auto& [id, row] : *ZqMaster::getInstance()->mobTable) {
        queueIfMissing(Folder::CreaturePictures, id);
        queueIfMissing(Folder::CreatureIcons, id);
    }
}

void queueItemIcons(const Json& /*root*/) {
    for (const auto& [id, row] : *ZqMaster::getInstance()->itemTable) queueIfMissing(Folder::ItemIcons, id);
}

/// One missing banner means a new line-up: the folder is emptied, so that old pictures do not pile up, and refilled.
void renewFolder(const char* folder, const std::vector<std::string>& banners, const std::vector<std::string>& files) {
    // An empty list of banners also passes this test, so a reply without banners leaves the folder
    // as it is.
    if (std::ranges::all_of(banners, Files::exists)) return;
    ZqResouce::removeDirectory(folder);
    // Every file is queued, not just the missing one: with one of three banners absent, the other
    // two have just been deleted along with the folder.
    std::ranges::copy(files, std::back_inserter(ZqResouce::getInstance()->downloadQueue));
}

// Key images are fetched along with the banners but do not take part in the test: a missing key
// image alone does not renew the folder.
void queueGachaPictures() {
    std::vector<std::string> banners;
    std::vector<std::string> files;
    for (const ZqMstGacha* gacha : orEmpty(ZqMaster::getInstance()->gachaList)) {
        banners.push_back(gacha->getImagePath());
        files.push_back(gacha->getImagePath());
        files.push_back(gacha->getKeyImagePath());
    }
    renewFolder(Folder::Gachas, banners, files);
}

void takeEventBanners(const Json* array) {
    std::vector<std::string>& names = ZqMaster::getInstance()->eventBanners;
    // Cleared before reading, so that the names of past events do not linger.
    names.clear();
    std::vector<std::string> banners;
    for (const Json* name : jsonElements(array)) {
        if (!name->isString()) continue;
        // ZqMaster keeps the bare names; the paths made from them serve only for the folder check.
        names.push_back(name->asString());
        banners.push_back(ZqMaster::getEventBannerPath(names.back()));
    }
    // An event has no picture besides its banner, so the same list is both the test and the
    // refill.
    renewFolder(Folder::EventBanners, banners, banners);
}

}  // namespace

void ZqApiMaster::getMob(const ApiReply<>& callback) {
    download("/master/mob", "m", &ZqMaster::mobTable, ZqMstMob::makeMap, callback, queueCreaturePictures);
}

void ZqApiMaster::getMobSkill(const ApiReply<>& callback) {
    download("/master/mob_skill", "ms", &ZqMaster::mobSkillTable, ZqMstMobSkill::makeMap, callback);
}

void ZqApiMaster::getMobEvo(const ApiReply<>& callback) {
    download("/master/mob_evo", "me", &ZqMaster::mobEvoList, ZqMstMobEvo::makeVector, callback);
}

void ZqApiMaster::getSkill(const ApiReply<>& callback) {
    download("/master/skill", "s", &ZqMaster::skillTable, ZqMstSkill::makeMap, callback);
}

void ZqApiMaster::getItem(const ApiReply<>& callback) {
    download("/master/item", "i", &ZqMaster::itemTable, ZqMstItem::makeMap, callback, queueItemIcons);
}

void ZqApiMaster::getQuest(const ApiReply<>& callback) {
    download("/master/quest", "q", &ZqMaster::questTable, ZqMstQuest::makeMap, callback);
}

void ZqApiMaster::getQuestGroup(const ApiReply<>& callback) {
    download("/master/quest_group", "qg", &ZqMaster::questGroupTable, ZqMstQuestGroup::makeMap, callback);
}

void ZqApiMaster::getQuestEvent(const ApiReply<>& callback) {
    // Does not go through `download`, which would turn missing groups into LinkError. Here the
    // handler just returns, and `send` still reports Ok.
    masterRequest("/quest/get_event").send(callback, [](const Json& root) {
        RecordList<ZqMstQuestGroup> groups = ZqMstQuestGroup::makeVector(root.get("qe"));
        if (!groups) return;
        ZqMaster::getInstance()->eventGroups = std::move(groups);
        // Stamped only with new groups; a reply without events keeps the earlier time.
        ZqMaster::getInstance()->eventFetchTime = Zq::getTimerNow();
    });
}

void ZqApiMaster::getGacha(const ApiReply<>& callback) {
    // This lambda must stay without captures, since `download` takes a plain function pointer. By
    // the time it runs, `gachaList` is the new one.
    download("/gacha/get", "g", &ZqMaster::gachaList, ZqMstGacha::makeVector, callback, [](const Json& root) {
        queueGachaPictures();
        takeEventBanners(root.get("e"));
    });
}
