/*
 * Numbers the changes to downloadable files: each row holds the last patch that touched its path,
 * and the highest of them is the version.
 */
#include "server/storage/Patches.h"

namespace server {

void Patches::takeStock(const std::map<std::string, std::string>& stamps) {
    // Taken once, so all changes share a number. At version 7, changed files get 8, new ones 0,
    // and unchanged ones keep theirs; if nothing changed, the version stays 7.
    const int next = version() + 1;
    version_.reset();
    for (const auto& [path, stamp] : stamps) {
        database_.run(
            "INSERT INTO resources (path, stamp, patch) VALUES (?1, ?2, 0) "
            "ON CONFLICT (path) DO UPDATE SET stamp = ?2, patch = ?3 WHERE stamp != ?2",
            {path, stamp, next});
    }
}

void Patches::announce(const std::string& path) {
    database_.run(
        "INSERT INTO resources (path, stamp, patch) VALUES (?1, '', ?2) ON CONFLICT (path) DO UPDATE SET patch = ?2",
        {path, version() + 1});
    // Dropped only now, since version() in the arguments above has filled it again.
    version_.reset();
}

int Patches::version() {
    if (version_ && undoings_ == database_.undoings()) return *version_;
    undoings_ = database_.undoings();
    version_ = database_.run("SELECT max(patch) FROM resources").at(0).number(0);
    return *version_;
}

std::vector<std::string> Patches::changedSince(int version) {
    std::vector<std::string> paths;
    for (const auto& record : database_.run("SELECT path FROM resources WHERE patch > ? ORDER BY path", {version})) {
        paths.push_back(record.text(0));
    }
    return paths;
}

}  // namespace server
