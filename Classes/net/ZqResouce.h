#pragma once

#include <string>
#include <vector>

#include "Classes/model/ContentFolders.h"
#include "Classes/net/ApiStatus.h"

/// Keeps the downloadable content up to date: it queues the files that are missing or have changed, and fetches them
/// one by one into the writable directory. The loading sequence drives it. Main thread only.
class ZqResouce final {
public:
    static ZqResouce* getInstance();
    /// The next getInstance gives an empty queue.
    static void releaseAll();

    /// Whether the file is in the package or has been downloaded. If not, it is queued.
    bool checkResouceFile(const std::string& path);
    /// Asks which files a folder needs, and queues the missing ones; with `force`, all of them.
    static void checkList(const std::string& folder, const ApiReply<>& callback, bool force);
    /// Queues the files that have changed since ZqData's patch version, and notes the new version.
    static void checkPatch(const ApiReply<>& callback);
    /// Fetches and stores one queued file. No alert is shown, and every status reaches the callback: Ok, NotFound (also
    /// at once for a bad index), NotWritten, any other HTTP status, or 0 when the transfer failed.
    void download(int index, const ApiReply<>& callback) const;

    static void createDirectory(const std::string& folder);
    /// With all that is in it.
    static void removeDirectory(const std::string& folder);
    /// Removes every content folder, and every sprite frame from the cache.
    static void removeDirectoryAll();

    std::vector<std::string> downloadQueue;  ///< Relative paths. Downloading leaves them in it.
    int newPatchVersion = 0;
};
