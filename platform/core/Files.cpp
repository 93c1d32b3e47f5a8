#include "platform/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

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

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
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
}  // namespace

bool Files::setRoots(const std::string& package, const std::string& writable) {
    std::error_code error;
    const std::scoped_lock lock(roots().mutex);
    roots().package = fs::absolute(package, error);
    roots().writable = (fs::absolute(writable, error) / "").lexically_normal();
    roots().searchPaths.clear();
    return createDirectory(roots().writable) && ::access(roots().writable.c_str(), W_OK | X_OK) == 0;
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

std::string Files::fullPath(const std::string& name) {
    const std::scoped_lock lock(roots().mutex);
    // Appending an absolute path replaces what stands before it, which serves both absolute names and entries.
    for (const std::string& entry : roots().searchPaths) {
        if (const fs::path path = roots().package / entry / name; isFile(path)) return path;
    }
    const fs::path path = roots().package / name;
    return isFile(path) ? path.string() : std::string();
}

std::optional<std::string> Files::read(const std::string& name) {
    std::ifstream file(fullPath(name), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

bool Files::write(const std::string& path, std::string_view bytes) {
    // A fixed name, so that what a killed write leaves behind is reused by the next.
    const std::string aside = path + ".part";
    const int file = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (file < 0) return false;
    const bool whole = writeAll(file, bytes) && ::fsync(file) == 0;
    if (::close(file) != 0 || !whole || ::rename(aside.c_str(), path.c_str()) != 0) {
        ::unlink(aside.c_str());
        return false;
    }
    syncDirectory(fs::path(path).parent_path());
    return true;
}

bool Files::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool Files::isDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Files::createDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return isDirectory(path);
}

bool Files::removeDirectory(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

ValueMap Files::readPropertyList(const std::string& name) {
    return parsePropertyList(read(name).value_or("")).value_or(ValueMap{});
}

bool Files::writePropertyList(const std::string& path, const ValueMap& dictionary) {
    return write(path, formatPropertyList(dictionary));
}

}  // namespace engine
