/*
 * Wraps POSIX calls for saving and finding files, and hands a failure back as the system's message
 * instead of throwing it. For a save that survives a power cut, writeDurably has to finish on the
 * draft before replaceWith renames it, so that the target never names half-written content.
 */
#include "platform/detail/fileSystem.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace k7 {
namespace {

namespace fs = std::filesystem;

std::string lastError() {
    return std::error_code(errno, std::generic_category()).message();
}

/// Makes a renaming last through a power cut, where the file system can.
void syncFolder(const fs::path& path) {
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The renaming is already done by now, so a folder that cannot be opened is no failure.
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

}  // namespace

std::optional<std::string> writeDurably(const fs::path& path, std::string_view content) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) return lastError();
    std::optional<std::string> error;
    while (!content.empty() && !error) {
        // One call may take fewer bytes than it was offered, so the loop goes on with the rest. An
        // interrupted call is simply repeated.
        const ssize_t written = ::write(file, content.data(), content.size());
        if (written >= 0) {
            content.remove_prefix(written);
        } else if (errno != EINTR) {
            error = lastError();
        }
    }
    if (!error && ::fsync(file) != 0) error = lastError();
    // The file is closed whatever happened, but the first error is the one reported.
    if (::close(file) != 0 && !error) error = lastError();
    return error;
}

std::optional<std::string> replaceWith(const fs::path& draft, const fs::path& target) {
    if (::rename(draft.c_str(), target.c_str()) != 0) return lastError();
    syncFolder(target.parent_path());
    return {};
}

std::optional<fs::path> realPath(const fs::path& path) {
    std::error_code error;
    fs::path real = fs::canonical(path, error);
    if (error) return {};
    return real;
}

bool isWithin(const fs::path& folder, const fs::path& real) {
    // Paths are compared name by name: /a/b holds /a/b/c and itself, but not /a/bc.
    return std::ranges::mismatch(folder, real).in1 == folder.end();
}

}  // namespace k7
