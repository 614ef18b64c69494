#include "platform/detail/systemFiles.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>
#ifdef __EMSCRIPTEN__
#include "platform/detail/page.hpp"
#endif

namespace k7::systemFiles {
namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

/// What stands under a lock's name and is neither a file nor a folder: a pipe or a device, which no copy of the game
/// would have made.
class NotAFile : public std::error_category {
public:
    const char* name() const noexcept override { return "lock"; }
    std::string message(int) const override { return "it is not a file"; }
};

}  // namespace

std::error_code File::close() {
    if (handle_ < 0) return {};
    const int result = ::close(std::exchange(handle_, -1));
    return result == 0 ? std::error_code() : lastError();
}

std::error_code makeDraft(const std::string& folder, std::string_view prefix, File& draft, std::string& path) {
    std::string pattern = (std::filesystem::path(folder) / prefix).string() + "XXXXXX";
    const int handle = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (handle < 0) return lastError();
    draft = File(handle);
    path = std::move(pattern);
    return {};
}

void keepPermissions(const File& draft, const std::string& replaced) {
    struct stat status {};
    if (::stat(replaced.c_str(), &status) == 0) ::fchmod(draft.handle(), status.st_mode & 07777);
}

std::error_code writeAll(const File& file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(file.handle(), content.data(), content.size());
        if (written >= 0) {
            content.remove_prefix(written);
        } else if (errno != EINTR) {
            return lastError();
        }
    }
    return {};
}

std::error_code flushToDisk(const File& file) {
    return ::fsync(file.handle()) == 0 ? std::error_code() : lastError();
}

std::error_code replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

void flushFolder(const std::string& folder) {
    const File opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.isOpen()) ::fsync(opened.handle());
}

void removeFile(const std::string& path) {
    ::unlink(path.c_str());
}

std::string followLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path place = path;
    // As many steps as the system itself follows, so that a loop of links ends.
    for (int step = 0; step < 40; ++step) {
        std::error_code error;
        const fs::path target = fs::read_symlink(place, error);
        if (error) break;
        place = target.is_absolute() ? target : place.parent_path() / target;
    }
    return place.string();
}

std::error_code lockFile(const std::string& path, File& lock) {
#ifdef __EMSCRIPTEN__
    // Each tab has files of its own in memory, so the page asks the browser whether another tab holds the saves.
    if (page::areSavesTaken()) return std::make_error_code(std::errc::resource_unavailable_try_again);
#endif
    // Without waiting: a pipe that stands under the name would be opened only once something wrote into it.
    File file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644));
    // In a folder that cannot be written, a lock left there earlier can still be taken.
    if (!file.isOpen()) file = File(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.isOpen()) return lastError();
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0) return lastError();
    static const NotAFile notAFile;
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return {1, notAFile};
    if (::flock(file.handle(), LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? std::make_error_code(std::errc::resource_unavailable_try_again) : lastError();
    }
    lock = std::move(file);
    return {};
}

std::optional<std::filesystem::path> realPath(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error) return {};
    return real;
}

bool isWithin(const std::filesystem::path& folder, const std::filesystem::path& real) {
    return std::ranges::mismatch(folder, real).in1 == folder.end();
}

}  // namespace k7::systemFiles
