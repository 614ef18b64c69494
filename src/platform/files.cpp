#include "platform/files.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/error.hpp"

namespace k7 {
namespace {

namespace fs = std::filesystem;

/// Takes over a folder's name from SDL, less its closing slash; empty when there is none.
std::string adoptFolder(char* name) {
    const std::string folder = name ? fs::path(name).parent_path().string() : "";
    SDL_free(name);
    return folder;
}

std::error_code lastError() {
    return {errno, std::generic_category()};
}

std::error_code writeAndSync(const fs::path& path, std::string_view content) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) return lastError();
    std::error_code error;
    while (!content.empty() && !error) {
        const ssize_t written = ::write(file, content.data(), content.size());
        if (written >= 0) {
            content.remove_prefix(written);
        } else if (errno != EINTR) {
            error = lastError();
        }
    }
    if (!error && ::fsync(file) != 0) error = lastError();
    if (::close(file) != 0 && !error) error = lastError();
    return error;
}

/// Makes a renaming last through a power cut, where the file system can.
void syncFolder(const std::string& path) {
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

}  // namespace

std::string findAssetRoot() {
    const fs::path beside = adoptFolder(SDL_GetBasePath());
    for (const fs::path& root : {beside, beside.parent_path() / "share/kavrel7"}) {
        std::error_code ignored;
        if (fs::is_directory(root / "assets", ignored)) return root.string();
    }
    throw PlatformError(fmt::format("cannot find the folder \"assets\" in {}", beside.string()));
}

std::string defaultSaveFolder(const std::string& program) {
    // SDL gives nothing when the folder cannot be made. Every write then says so, and the game can still be played.
    return adoptFolder(SDL_GetPrefPath("", program.c_str()));
}

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> readFile(const std::string& path, std::size_t limit) {
    std::error_code error;
    const auto size = fs::file_size(path, error);  // Fails for all but regular files.
    if (error || size > limit) return {};
    std::string content(size, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(content.data(), static_cast<std::streamsize>(size))) return {};
    return content;
}

std::optional<std::string> resolveInside(const std::string& folder, std::string_view relative) {
    const fs::path steps(relative);
    if (relative.find('\0') != relative.npos || steps.has_root_path() || std::ranges::count(steps, "..") > 0) return {};
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error) return {};
    const fs::path real = fs::canonical(root / steps, error);
    if (error || std::ranges::mismatch(root, real).in1 != root.end()) return {};
    return real.string();
}

bool SaveFolder::exists(std::string_view name) const {
    std::error_code ignored;
    return !path_.empty() && fs::exists(fs::symlink_status(fs::path(path_) / name, ignored));
}

std::optional<std::string> SaveFolder::read(std::string_view name) const {
    return exists(name) ? readFile(fs::path(path_) / name) : std::nullopt;
}

std::optional<std::string> SaveFolder::write(std::string_view name, std::string_view content) const {
    if (path_.empty()) return "there is no save folder";
    const fs::path target = fs::path(path_) / name, draft = target.string() + ".tmp";
    std::error_code error;
    fs::create_directories(path_, error);
    if (!error) error = writeAndSync(draft, content);
    if (!error) fs::rename(draft, target, error);
    if (error) {
        ::unlink(draft.c_str());
        return error.message();
    }
    syncFolder(path_);
    return {};
}

std::optional<std::string> SaveFolder::moveAside(std::string_view name) const {
    if (!exists(name)) return {};
    std::string aside = fmt::format("{}.bad", name);
    for (int number = 2; exists(aside); ++number) aside = fmt::format("{}.bad{}", name, number);
    std::error_code error;
    fs::rename(fs::path(path_) / name, fs::path(path_) / aside, error);
    if (error) return {};
    return aside;
}

void SaveFolder::remove(std::string_view name) const {
    std::error_code ignored;
    if (exists(name)) fs::remove(fs::path(path_) / name, ignored);
}

}  // namespace k7
