#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace engine {

/// The package, the writable directory, and the lookup of names in them. Reading is safe on any thread.
///
/// Saves (writes, removals, and the making and removing of directories) are queued for one writer thread, which makes
/// them in the order in which they were queued. Until then, a read returns what was saved last, not what is on the
/// disk. See docs/architecture.md, "Saves".
class Files final {
public:
    /// Whether a save reached the disk. It runs on the main thread, at the start of a frame after the save has been
    /// made; not at all once the platform has shut down.
    using Saved = std::function<void(bool succeeded)>;

    /// Saves of which each may depend on how the one before it in the chain went.
    class Chain final {
    public:
        enum class Step {
            Always,
            IfSucceeded,  ///< Made only if the save before it succeeded; otherwise it fails as well, unmade.
            IfFailed,     ///< Made only if the save before it failed; otherwise it succeeds unmade. Reads overlook it.
        };

        Chain();
        /// The next save joins the chain with that condition.
        Chain& then(Step step);

        // For the writer.
        struct State;
        const std::shared_ptr<State>& state() const { return state_; }
        Step takeStep();

    private:
        std::shared_ptr<State> state_;
        Step next_ = Step::Always;
    };

    /// Names both roots and makes the writable one. False when it cannot be written to.
    static bool setRoots(const std::string& package, const std::string& writable);
    /// $XDG_DATA_HOME/name, or ~/.local/share/name.
    static std::string defaultWritablePath(const std::string& name);
    /// Absolute, and ends in "/".
    static std::string getWritablePath();

    /// Relative entries lie inside the package. The package root is always tried last.
    static void setSearchPaths(const std::vector<std::string>& paths);
    /// The absolute path of an existing file whose newest bytes are on the disk, or the empty text. A file whose
    /// newest save is still queued has no path yet, though `exists` and `read` find it; whoever needs its path waits
    /// for that save's result. An absolute name is not searched for.
    static std::string fullPath(const std::string& name);
    /// Whether the search finds the file, or a save of it that is queued.
    static bool exists(const std::string& name);

    /// The bytes of the file that the search finds: the newest saved, whether or not they have reached the disk. The
    /// small files at the top of the writable directory, where the game keeps its records, are kept in memory once
    /// read or saved, so that reading one again need not read the disk (a read that a save overlapped keeps nothing).
    static std::optional<std::string> read(const std::string& name);

    // The rest take absolute paths.

    /// Queues the file's replacement: the writer writes it aside, syncs it, renames it over the old and syncs the
    /// directory. Owner-only. On failure the old file stays.
    static void write(const std::string& path, std::string bytes, Saved done = {}, Chain* chain = nullptr);
    /// Queues the bytes' addition at the end of the file, which it makes if need be; a file that already holds
    /// `fullBytes` is first kept as PATH.1, in place of the one before. For a log: it is not synced and has no result,
    /// and a kill may lose its last lines. Reads of the file see the addition at once.
    static void append(const std::string& path, std::string bytes, std::uintmax_t fullBytes);
    /// Queues the removal. A file that is not there counts as removed.
    static void remove(const std::string& path, Saved done = {}, Chain* chain = nullptr);
    static bool isDirectory(const std::string& path);
    /// Queues the making of the directory and its parents.
    static void createDirectory(const std::string& path);
    /// Queues the removal of the directory with all that it holds.
    static void removeDirectory(const std::string& path);

    /// Runs `done` on the main thread once every save queued before it has been made.
    static void afterSaves(std::function<void()> done);
    /// Blocks until every save queued so far has been made. Shutting down the platform, and the end of the process
    /// through `exit`, do this too.
    static void waitForSaves();

    /// The root dictionary of an XML property list; empty when the file is missing or damaged.
    static ValueMap readPropertyList(const std::string& name);
    static void writePropertyList(const std::string& path, const ValueMap& dictionary, Saved done = {},
                                  Chain* chain = nullptr);
};

}  // namespace engine
