#include "platform/core/Files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct Roots {
    std::mutex mutex;
    fs::path package;
    std::string writable;
    std::vector<std::string> searchPaths;
};

Roots& roots() {
    static auto* instance = new Roots;  // Never destroyed: a loader thread may outlast the statics.
    return *instance;
}

}  // namespace

/// How a chain of saves went so far. Only the writer's thread looks at it.
struct Files::Chain::State {
    bool lastSucceeded = true;
};

namespace {

// The writer. Saves are made one at a time, in the order in which they were queued, so that the disk only ever holds
// a state that the sequence of saves passed through: a kill at any moment leaves the files as some prefix of the saves
// left them. A newer write of a file takes the place of an older one only when that older one is the last in the queue
// and not yet begun, since then no save of another file lies between them, and none can reach the disk before a save
// that it may depend on (a signature before its receipt, a set-aside list before the removal that it makes safe).
// Until a save has been made, a read finds its bytes, or its absence, in the queue.

enum class Kind { Write, Append, Remove, MakeDirectory, RemoveDirectory, Mark };

struct Save {
    Kind kind;
    fs::path path;  ///< Lexically normal, with no trailing separator.
    std::string bytes;
    /// Of an addition: the size from which the file is first kept aside.
    std::uintmax_t fullBytes = 0;
    /// Of an addition that is being made: the file's size once it has made room, before it adds a byte.
    std::uintmax_t sizeBefore = 0;
    std::vector<Files::Saved> done;
    std::shared_ptr<Files::Chain::State> chain;
    Files::Chain::Step step = Files::Chain::Step::Always;
    /// Counted until its result has been posted, so that a test that steps time waits for the disk.
    std::unique_ptr<PendingWork> pending = std::make_unique<PendingWork>();
};

struct Writer {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    /// Oldest first. The front is the save being made while `making` is set.
    std::deque<std::shared_ptr<Save>> queue;
    bool making = false;
    bool stopping = false;
    std::thread* thread = nullptr;
};

Writer& writer() {
    static auto* instance = new Writer;  // Never destroyed: it is stopped at shutdown and at exit.
    return *instance;
}

/// The newest bytes of the small records at the top of the writable directory that have been read or saved, so that
/// reading one again need not wait for the disk, which a busy one can make take a good part of a second. Only this
/// process changes that directory, and only through the writer, which keeps these up to date as it makes each save:
/// before the save leaves the queue, so that a read finds the same bytes in one or the other.
struct Kept {
    std::mutex mutex;
    /// By lexically normal path.
    std::unordered_map<std::string, std::string> files;
    std::size_t bytes = 0;
    /// Saves begun: a read of the disk that one overlapped keeps nothing, since it may have found the older bytes.
    std::uint64_t saves = 0;
};

constexpr std::size_t kKeptFileBytes = std::size_t{64} << 10;
constexpr std::size_t kKeptBytes = std::size_t{1} << 20;

Kept& kept() {
    static auto* instance = new Kept;  // Never destroyed, as the writer.
    return *instance;
}

/// With the lock held.
void forget(Kept& state, const std::string& path) {
    if (const auto found = state.files.find(path); found != state.files.end()) {
        state.bytes -= found->second.size();
        state.files.erase(found);
    }
}

void forgetAll() {
    Kept& state = kept();
    const std::scoped_lock lock(state.mutex);
    state.files.clear();
    state.bytes = 0;
}

/// With the lock held. A file that is too large, or would take more than the room left, is only forgotten.
void remember(Kept& state, const std::string& path, const std::string& bytes) {
    forget(state, path);
    if (bytes.size() > kKeptFileBytes || state.bytes + bytes.size() > kKeptBytes) return;
    state.bytes += bytes.size();
    state.files.emplace(path, bytes);
}

fs::path normal(const std::string& path) {
    fs::path normalised = fs::path(path).lexically_normal();
    if (!normalised.has_filename() && normalised.has_parent_path() && normalised != normalised.root_path()) {
        normalised = normalised.parent_path();
    }
    return normalised;
}

bool liesIn(const fs::path& path, const fs::path& directory) {
    const std::string& outer = directory.native();
    const std::string& inner = path.native();
    return inner.size() > outer.size() && inner.starts_with(outer) &&
           (inner[outer.size()] == '/' || outer.ends_with('/'));
}

struct Absent {};
/// What the queue says of a file: nothing, its newest bytes, or that it will be gone.
using Queued = std::variant<std::monostate, std::string, Absent>;

std::optional<std::string> bytesOnDisk(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

/// The file as the additions in the queue, oldest first, leave it: each as the writer makes it.
std::string withAdditions(std::string bytes, const std::vector<const Save*>& additions, const Save* begun) {
    for (const Save* addition : additions) {
        if (addition != begun && bytes.size() >= addition->fullBytes) bytes.clear();
        bytes += addition->bytes;
    }
    return bytes;
}

Queued queuedState(const fs::path& path) {
    Writer& state = writer();
    const std::scoped_lock lock(state.mutex);
    std::vector<const Save*> additions;  // The newest first, until the state that they add to is found.
    const auto added = [&](Queued base) -> Queued {
        if (additions.empty()) return base;
        std::ranges::reverse(additions);
        if (auto* bytes = std::get_if<std::string>(&base)) return withAdditions(std::move(*bytes), additions, nullptr);
        if (std::holds_alternative<Absent>(base)) return withAdditions({}, additions, nullptr);
        // The disk holds no change that the queue has yet to make, but for the addition being made, of which it may
        // hold a part: so it is read with the lock held, and only up to where that addition began.
        std::string bytes = bytesOnDisk(path).value_or("");
        const Save* begun = state.making ? state.queue.front().get() : nullptr;
        if (begun != additions.front()) return withAdditions(std::move(bytes), additions, nullptr);
        bytes.resize(std::min<std::uintmax_t>(bytes.size(), begun->sizeBefore));
        return withAdditions(std::move(bytes), additions, begun);
    };
    for (auto save = state.queue.rbegin(); save != state.queue.rend(); ++save) {
        const Save& entry = **save;
        if (entry.step == Files::Chain::Step::IfFailed) continue;
        switch (entry.kind) {
            case Kind::Write:
                if (entry.path == path) return added(entry.bytes);
                break;
            case Kind::Append:
                if (entry.path == path) additions.push_back(&entry);
                break;
            case Kind::Remove:
                if (entry.path == path) return added(Absent{});
                break;
            case Kind::RemoveDirectory:
                if (entry.path == path || liesIn(path, entry.path)) return added(Absent{});
                break;
            case Kind::MakeDirectory:
            case Kind::Mark: break;
        }
    }
    return added(std::monostate{});
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isSavedFile(const fs::path& path) {
    const Queued queued = queuedState(path.lexically_normal());
    if (std::holds_alternative<std::string>(queued)) return true;
    if (std::holds_alternative<Absent>(queued)) return false;
    return isFile(path);
}

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void syncDirectory(const fs::path& path) {
    const int directory = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return;
    ::fsync(directory);
    ::close(directory);
}

/// Before an addition, with the writer's lock held so that a read knows where it begins: a full file is kept aside.
/// The file's size then.
std::uintmax_t makeRoom(const Save& addition) {
    struct stat status {};
    if (::stat(addition.path.c_str(), &status) != 0) return 0;
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size < addition.fullBytes) return size;
    return ::rename(addition.path.c_str(), (addition.path.native() + ".1").c_str()) == 0 ? 0 : size;
}

/// No sync: what is added is a log's, which may lose its last lines.
bool add(const fs::path& path, std::string_view bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (file < 0) return false;
    const bool whole = writeAll(file, bytes);
    return ::close(file) == 0 && whole;
}

bool makeDirectory(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return fs::is_directory(path, error);
}

/// Synced, so that no later save reaches the disk before the file has gone from it.
bool removeFile(const fs::path& path) {
    if (::unlink(path.c_str()) != 0) return errno == ENOENT;
    syncDirectory(path.parent_path());
    return true;
}

/// Writes aside, syncs and renames. A fixed name aside, so that what a killed write leaves behind is reused by the
/// next.
bool replace(const fs::path& path, std::string_view bytes) {
    const std::string aside = path.native() + ".part";
    const int file = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (file < 0) return false;
    const bool whole = writeAll(file, bytes) && ::fsync(file) == 0;
    if (::close(file) != 0 || !whole || ::rename(aside.c_str(), path.c_str()) != 0) {
        ::unlink(aside.c_str());
        return false;
    }
    syncDirectory(path.parent_path());
    return true;
}

bool make(const Save& save) {
    switch (save.kind) {
        case Kind::Write: return replace(save.path, save.bytes);
        case Kind::Append: return add(save.path, save.bytes);
        case Kind::Remove: return removeFile(save.path);
        case Kind::MakeDirectory:
            if (!makeDirectory(save.path)) return false;
            syncDirectory(save.path.parent_path());
            return true;
        case Kind::RemoveDirectory: {
            std::error_code error;
            fs::remove_all(save.path, error);
            if (error) return false;
            syncDirectory(save.path.parent_path());
            return true;
        }
        case Kind::Mark: return true;
    }
    return false;
}

/// Makes the save, or passes it by as its chain asks. `made` tells whether it touched the disk.
bool makeInChain(const Save& save, bool& made) {
    using Step = Files::Chain::Step;
    made = true;
    if (!save.chain) return make(save);
    bool succeeded = save.chain->lastSucceeded;
    switch (save.step) {
        case Step::Always: succeeded = make(save); break;
        case Step::IfSucceeded:
            made = succeeded;
            if (succeeded) succeeded = make(save);
            break;
        case Step::IfFailed:
            made = !succeeded;
            succeeded = succeeded || make(save);
            break;
    }
    save.chain->lastSucceeded = succeeded;
    return succeeded;
}

/// The records of the game lie at the top of the writable directory; downloads have folders of their own.
bool isRecord(const fs::path& path) {
    const std::scoped_lock lock(roots().mutex);
    return !roots().writable.empty() && path.parent_path() == fs::path(roots().writable).parent_path();
}

/// Brings the kept copies up to what the save has left on the disk.
void keepUp(const Save& save, bool made, bool succeeded) {
    if (!made || save.kind == Kind::Mark || save.kind == Kind::MakeDirectory) return;
    const bool record = isRecord(save.path);
    Kept& state = kept();
    const std::scoped_lock lock(state.mutex);
    const std::string& path = save.path.native();
    switch (save.kind) {
        case Kind::Write:
            if (succeeded && record) {
                remember(state, path, save.bytes);
            } else {
                forget(state, path);
            }
            break;
        case Kind::Append:
            forget(state, path);
            forget(state, path + ".1");
            break;
        case Kind::Remove: forget(state, path); break;
        case Kind::RemoveDirectory:
            std::erase_if(state.files, [&](const auto& file) {
                const bool under = file.first == path || liesIn(file.first, save.path);
                if (under) state.bytes -= file.second.size();
                return under;
            });
            break;
        case Kind::MakeDirectory:
        case Kind::Mark: break;
    }
}

void run() {
    nameThisThread("files");
    Writer& state = writer();
    std::unique_lock lock(state.mutex);
    while (true) {
        state.wake.wait(lock, [&] { return state.stopping || !state.queue.empty(); });
        if (state.queue.empty()) return;
        state.making = true;
        const std::shared_ptr<Save> save = state.queue.front();
        if (save->kind == Kind::Append) save->sizeBefore = makeRoom(*save);
        lock.unlock();
        {
            const std::scoped_lock keptLock(kept().mutex);
            ++kept().saves;
        }
        bool made = false;
        const bool succeeded = makeInChain(*save, made);
        keepUp(*save, made, succeeded);
        lock.lock();
        state.queue.pop_front();
        state.making = false;
        // Once it is out of the queue, so that its result finds the file by its path.
        if (!save->done.empty()) {
            MainThread::post([done = std::move(save->done), succeeded] {
                for (const Files::Saved& report : done) report(succeeded);
            });
        }
        lock.unlock();
        save->pending.reset();
        lock.lock();
        if (state.queue.empty()) state.drained.notify_all();
    }
}

void stopWriting() {
    Writer& state = writer();
    std::unique_lock lock(state.mutex);
    state.drained.wait(lock, [&] { return state.queue.empty(); });
    std::thread* thread = state.thread;
    if (!thread || state.stopping) return;
    // The thread stays named until it has ended, so that a save queued meanwhile from another thread starts no second
    // writer beside it: it is made before the writer ends, or by a new one started here.
    state.stopping = true;
    state.wake.notify_all();
    lock.unlock();
    thread->join();
    lock.lock();
    delete thread;
    state.thread = nullptr;
    state.stopping = false;
    if (!state.queue.empty()) state.thread = new std::thread(run);
}

/// A child of a fork has no writer thread, and the parent makes the saves that were queued.
void forgetWriterInChild() {
    MainThread::unlockAfterFork();
    Writer& state = writer();
    // The count of pending work was copied with the rest, and these will not end here.
    for (const std::shared_ptr<Save>& save : state.queue) save->pending.reset();
    state.queue.clear();
    state.making = false;
    state.stopping = false;
    state.thread = nullptr;  // Another process's thread: nothing to join.
    // The parent's saves may yet change the files.
    kept().files.clear();
    kept().bytes = 0;
    kept().mutex.unlock();
    state.mutex.unlock();
    roots().mutex.unlock();
}

void queue(std::shared_ptr<Save> save, Files::Saved done, Files::Chain* chain) {
    if (done) save->done.push_back(std::move(done));
    if (chain) {
        save->chain = chain->state();
        save->step = chain->takeStep();
    }
    Writer& state = writer();
    const std::scoped_lock lock(state.mutex);
    if (!state.thread) {
        static const bool registered = [] {
            std::atexit(stopWriting);
            pthread_atfork(
                [] {
                    roots().mutex.lock();
                    writer().mutex.lock();
                    kept().mutex.lock();
                    // The child's handler lets go of the counts of pending work, which take this lock.
                    MainThread::lockForFork();
                },
                [] {
                    MainThread::unlockAfterFork();
                    kept().mutex.unlock();
                    writer().mutex.unlock();
                    roots().mutex.unlock();
                },
                forgetWriterInChild);
            return true;
        }();
        (void)registered;
        state.thread = new std::thread(run);
        MainThread::atShutdown(stopWriting);
    }
    const bool lastIsWaiting = state.queue.size() > (state.making ? 1u : 0u);
    if (save->kind == Kind::Write && !save->chain && lastIsWaiting) {
        Save& last = *state.queue.back();
        if (last.kind == Kind::Write && !last.chain && last.path == save->path) {
            last.bytes = std::move(save->bytes);
            for (Files::Saved& report : save->done) last.done.push_back(std::move(report));
            return;
        }
    }
    state.queue.push_back(std::move(save));
    state.wake.notify_one();
}

std::shared_ptr<Save> saveOf(Kind kind, const std::string& path, std::string bytes = {}) {
    auto save = std::make_shared<Save>();
    save->kind = kind;
    save->path = normal(path);
    save->bytes = std::move(bytes);
    return save;
}

}  // namespace

Files::Chain::Chain() : state_(std::make_shared<State>()) {}

Files::Chain& Files::Chain::then(Step step) {
    next_ = step;
    return *this;
}

Files::Chain::Step Files::Chain::takeStep() {
    return std::exchange(next_, Step::Always);
}

bool Files::setRoots(const std::string& package, const std::string& writable) {
    std::error_code error;
    const std::scoped_lock lock(roots().mutex);
    roots().package = fs::absolute(package, error);
    roots().writable = (fs::absolute(writable, error) / "").lexically_normal();
    roots().searchPaths.clear();
    forgetAll();
    return makeDirectory(roots().writable) && ::access(roots().writable.c_str(), W_OK | X_OK) == 0;
}

std::string Files::defaultWritablePath(const std::string& name) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / name;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share" / name;
}

std::string Files::getWritablePath() {
    const std::scoped_lock lock(roots().mutex);
    return roots().writable;
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    const std::scoped_lock lock(roots().mutex);
    roots().searchPaths = paths;
}

namespace {

/// Where the search finds the name, with the saves in the queue counted as made; empty when nowhere.
std::string findSaved(const std::string& name) {
    // Copied, so that no other thread waits for the disk behind this one's looking.
    std::vector<std::string> searchPaths;
    fs::path package;
    {
        const std::scoped_lock lock(roots().mutex);
        searchPaths = roots().searchPaths;
        package = roots().package;
    }
    // Appending an absolute path replaces what stands before it, which serves both absolute names and entries.
    for (const std::string& entry : searchPaths) {
        if (const fs::path path = package / entry / name; isSavedFile(path)) return path;
    }
    const fs::path path = package / name;
    return isSavedFile(path) ? path.string() : std::string();
}

}  // namespace

std::string Files::fullPath(const std::string& name) {
    std::string path = findSaved(name);
    // Whatever opens the path itself would find older bytes there, or none.
    if (!path.empty() && std::holds_alternative<std::string>(queuedState(normal(path)))) return {};
    return path;
}

bool Files::exists(const std::string& name) {
    return !findSaved(name).empty();
}

std::optional<std::string> Files::read(const std::string& name) {
    const std::string path = findSaved(name);
    if (path.empty()) return std::nullopt;
    const fs::path normalPath = normal(path);
    Kept& state = kept();
    std::uint64_t savesBefore = 0;
    {
        const std::scoped_lock lock(state.mutex);
        savesBefore = state.saves;
    }
    if (Queued queued = queuedState(normalPath); std::holds_alternative<std::string>(queued)) {
        return std::get<std::string>(std::move(queued));
    }
    {
        const std::scoped_lock lock(state.mutex);
        if (const auto found = state.files.find(normalPath.native()); found != state.files.end()) return found->second;
    }
    std::optional<std::string> bytes = bytesOnDisk(path);
    if (bytes && isRecord(normalPath)) {
        const std::scoped_lock lock(state.mutex);
        if (state.saves == savesBefore) remember(state, normalPath.native(), *bytes);
    }
    return bytes;
}

void Files::write(const std::string& path, std::string bytes, Saved done, Chain* chain) {
    queue(saveOf(Kind::Write, path, std::move(bytes)), std::move(done), chain);
}

void Files::append(const std::string& path, std::string bytes, std::uintmax_t fullBytes) {
    std::shared_ptr<Save> save = saveOf(Kind::Append, path, std::move(bytes));
    save->fullBytes = fullBytes;
    queue(std::move(save), {}, nullptr);
}

void Files::remove(const std::string& path, Saved done, Chain* chain) {
    queue(saveOf(Kind::Remove, path), std::move(done), chain);
}

void Files::afterSaves(std::function<void()> done) {
    queue(
        saveOf(Kind::Mark, "/"), [done = std::move(done)](bool) { done(); }, nullptr);
}

void Files::waitForSaves() {
    Writer& state = writer();
    std::unique_lock lock(state.mutex);
    state.drained.wait(lock, [&] { return state.queue.empty(); });
}

bool Files::isDirectory(const std::string& path) {
    const fs::path directory = normal(path);
    {
        Writer& state = writer();
        const std::scoped_lock lock(state.mutex);
        for (auto save = state.queue.rbegin(); save != state.queue.rend(); ++save) {
            const Save& entry = **save;
            const bool names = entry.path == directory;
            if (entry.kind == Kind::MakeDirectory && (names || liesIn(entry.path, directory))) return true;
            if (entry.kind == Kind::RemoveDirectory && (names || liesIn(directory, entry.path))) return false;
        }
    }
    std::error_code error;
    return fs::is_directory(path, error);
}

void Files::createDirectory(const std::string& path) {
    queue(saveOf(Kind::MakeDirectory, path), {}, nullptr);
}

void Files::removeDirectory(const std::string& path) {
    queue(saveOf(Kind::RemoveDirectory, path), {}, nullptr);
}

ValueMap Files::readPropertyList(const std::string& name) {
    return parsePropertyList(read(name).value_or("")).value_or(ValueMap{});
}

void Files::writePropertyList(const std::string& path, const ValueMap& dictionary, Saved done, Chain* chain) {
    write(path, formatPropertyList(dictionary), std::move(done), chain);
}

}  // namespace engine
