/*
 * Collects the paths of needed files in downloadQueue and fetches them by index. checkList and
 * checkPatch fill the queue of the shared instance when their replies arrive, so a caller waits
 * for those before it steps through the indices with download. store then judges each reply and
 * writes the file. Downloads use the request coding of ZqHttp but post directly through
 * HttpClient, which is why their statuses skip its alerts.
 */
#include "Classes/net/ZqResouce.h"

#include <algorithm>
#include <memory>

#include "Classes/model/Zq.h"
#include "Classes/net/ApiRequest.h"
#include "common/Settings.h"
#include "common/Wire.h"
#include "platform/core/Files.h"
#include "platform/net/HttpClient.h"
#include "platform/render/TextureCache.h"

namespace {

// No HTTP status is 0, so a broken transfer can't be mistaken for a server's answer.
constexpr int kTransferFailed = 0;

std::unique_ptr<ZqResouce> instance;

/// The server chooses these names, so they must not reach the account file or anything else outside the content.
bool liesInContentFolder(const std::string& path) {
    // The added slash lets a trailing ".." count too: "a/.." becomes "a/../" and is refused, while
    // "a/..b" passes. A NUL could end the path early in a C file call.
    if (path.find('\0') != std::string::npos || (path + "/").find("/../") != std::string::npos) return false;
    // The slash after the folder makes the whole name match: a folder "a" accepts "a/x" but not
    // "ab/x".
    return std::ranges::any_of(Folder::kAll,
                               [&path](const char* folder) { return path.starts_with(std::string(folder) + "/"); });
}

/// The download counts as done once the file is on the disk, where whatever needs it can load it by its path.
void store(const std::string& path, const HttpResponse& response, const ApiReply<>& callback) {
    // The status is looked at first, so an error answer keeps its own code; kTransferFailed is for
    // a transfer that failed although its status reads Ok.
    if (response.status != ApiStatus::Ok) return callback(response.status);
    if (!response.succeeded) return callback(kTransferFailed);
    if (!liesInContentFolder(path)) return callback(ApiStatus::NotWritten);
    Files::write(Zq::getResoucePath() + path, response.body,
                 [callback](bool written) { callback(written ? ApiStatus::Ok : ApiStatus::NotWritten); });
}

void queueListed(const Json& root, bool evenIfPresent) {
    ZqResouce& resources = *ZqResouce::getInstance();
    for (const Json* path : jsonElements(root.get("l"))) {
        // Changed files may already be present in their old state, and checkResouceFile would pass
        // over them, so they are queued without asking.
        if (evenIfPresent) {
            resources.downloadQueue.push_back(path->asString());
        } else {
            resources.checkResouceFile(path->asString());
        }
    }
}

}  // namespace

ZqResouce* ZqResouce::getInstance() {
    if (!instance) instance = std::make_unique<ZqResouce>();
    return instance.get();
}

// Pointers from earlier getInstance calls dangle after this, so fetch the instance anew instead of
// keeping it.
void ZqResouce::releaseAll() {
    instance.reset();
}

bool ZqResouce::checkResouceFile(const std::string& path) {
    if (Files::exists(path)) return true;
    downloadQueue.push_back(path);
    return false;
}

void ZqResouce::checkList(const std::string& folder, const ApiReply<>& callback, bool force) {
    // These requests are what brings the content up to date. With the version check on, NewData
    // would send the player to the title before the list could be used.
    ApiRequest("/resouce/get_list").with("dir", folder).checkVersion(false).send(callback, [force](const Json& root) {
        queueListed(root, force);
    });
}

void ZqResouce::checkPatch(const ApiReply<>& callback) {
    ApiRequest("/resouce/get_patch")
        .with("ver", ZqData::getInstance()->patchVersion)
        .checkVersion(false)
        .send(callback, [](const Json& root) {
            queueListed(root, true);
            // The version is only noted here, apart from ZqData's patchVersion, because the files
            // are queued but not yet fetched. Zero, a negative number or no version keeps the
            // earlier note.
            if (const int version = root.getInt("v"); version > 0) getInstance()->newPatchVersion = version;
        });
}

void ZqResouce::download(int index, const ApiReply<>& callback) const {
    // The size is compared as a signed number; with an empty queue every index is refused.
    if (index < 0 || index >= std::ssize(downloadQueue)) return callback(ApiStatus::NotFound);
    const std::string& path = downloadQueue[index];
    const common::Settings& settings = common::Settings::current();
    // The same time goes out as "solt" and into the key digest, so the two must come from one
    // reading.
    const int time = Zq::getTimerNow();
    const ValueMap params = {{"file", common::resourceFileDigest(settings, path)},
                             {"solt", time},
                             {"mkey", common::resourceKeyDigest(settings, path, time)}};
    // The handler copies the path, since the queue may grow and move its strings before the reply
    // arrives.
    HttpClient::post(settings.resourceBaseUrl + "/resouce/get_master", ZqHttp::makePostDataJSON(params),
                     [path, callback](const HttpResponse& response) { store(path, response, callback); });
}

void ZqResouce::createDirectory(const std::string& folder) {
    Files::createDirectory(Zq::getResoucePath() + folder);
}

void ZqResouce::removeDirectory(const std::string& folder) {
    Files::removeDirectory(Zq::getResoucePath() + folder + "/");
}

void ZqResouce::removeDirectoryAll() {
    // Cached frames would otherwise go on showing images whose files are gone.
    SpriteFrameCache::removeAllSpriteFrames();
    for (const char* folder : Folder::kAll) removeDirectory(folder);
}
