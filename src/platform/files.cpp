#include "platform/files.hpp"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "platform/detail/fileSystem.hpp"
#include "platform/detail/paths.hpp"
#include "platform/error.hpp"

namespace k7 {
namespace {

namespace fs = std::filesystem;

/// Takes over a folder's name from SDL, less its closing slash; empty when there is none.
std::string adoptFolder(char* name) {
    const std::string folder = name ? fromPath(toPath(name).parent_path()) : "";
    SDL_free(name);
    return folder;
}

}  // namespace

std::string findAssetRoot() {
    const fs::path beside = toPath(adoptFolder(SDL_GetBasePath()));
    for (const fs::path& root : {beside, beside.parent_path() / "share/kavrel7"}) {
        std::error_code ignored;
        if (fs::is_directory(root / "assets", ignored)) return fromPath(root);
    }
    throw PlatformError(fmt::format("cannot find the folder \"assets\" in {}", fromPath(beside)));
}

std::string defaultSaveFolder(const std::string& program) {
    // SDL gives nothing when the folder cannot be made. Every write then says so, and the game can still be played.
    return adoptFolder(SDL_GetPrefPath("", program.c_str()));
}

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(toPath(path), error), end; !error && entry != end; entry.increment(error)) {
        names.push_back(fromPath(entry->path().filename()));
    }
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> readFile(const std::string& path, std::size_t limit) {
    std::error_code error;
    const auto size = fs::file_size(toPath(path), error);  // Fails for all but regular files.
    if (error || size > limit) return {};
    std::string content(size, '\0');
    std::ifstream file(toPath(path), std::ios::binary);
    if (!file.read(content.data(), static_cast<std::streamsize>(size))) return {};
    return content;
}

bool isPortablePath(std::string_view relative) {
    // A colon is a drive or a stream, a backslash a separator. What else is refused Windows cannot create.
    constexpr std::string_view refused = "\\:*?\"<>|";
    if (std::ranges::any_of(relative, [&](char c) { return (c >= 0 && c < ' ') || refused.find(c) != refused.npos; })) {
        return false;
    }
    constexpr std::array devices{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "COM\u00B9", "COM\u00B2", "COM\u00B3",
                                 "LPT\u00B9", "LPT\u00B2", "LPT\u00B3"};
    for (std::size_t start = 0; start <= relative.size();) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view name = relative.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == "." || name == "..") continue;
        // Windows drops these, so "a.png." would be "a.png" there and something else here.
        if (name.ends_with('.') || name.ends_with(' ')) return false;
        // A device name stays one with any ending and with spaces before it, in any case.
        std::string stem(name.substr(0, name.find('.')));
        stem.erase(stem.find_last_not_of(' ') + 1);
        std::ranges::transform(stem, stem.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
        if (std::ranges::find(devices, stem) != devices.end()) return false;
        if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0' &&
            stem[3] <= '9') {
            return false;
        }
    }
    return true;
}

std::optional<std::string> resolveInside(const std::string& folder, std::string_view relative) {
    if (relative.find('\0') != relative.npos || !isPortablePath(relative)) return {};
    const fs::path steps = toPath(relative);
    if (steps.has_root_path() || std::ranges::count(steps, "..") > 0) return {};
    const auto root = realPath(toPath(folder));
    if (!root) return {};
    const auto real = realPath(*root / steps);
    if (!real || !isWithin(*root, *real)) return {};
    return fromPath(*real);
}

bool SaveFolder::exists(std::string_view name) const {
    std::error_code ignored;
    return !path_.empty() && fs::exists(fs::symlink_status(toPath(path_) / toPath(name), ignored));
}

std::optional<std::string> SaveFolder::read(std::string_view name) const {
    return exists(name) ? readFile(fromPath(toPath(path_) / toPath(name))) : std::nullopt;
}

std::optional<std::string> SaveFolder::write(std::string_view name, std::string_view content) const {
    if (path_.empty()) return "there is no save folder";
    const fs::path folder = toPath(path_), target = folder / toPath(name), draft = toPath(fromPath(target) + ".tmp");
    std::error_code error;
    fs::create_directories(folder, error);
    std::optional<std::string> failure = error ? std::optional(error.message()) : writeDurably(draft, content);
    if (!failure) failure = replaceWith(draft, target);
    if (failure) fs::remove(draft, error);
    return failure;
}

std::optional<std::string> SaveFolder::moveAside(std::string_view name) const {
    if (!exists(name)) return {};
    std::string aside = fmt::format("{}.bad", name);
    for (int number = 2; exists(aside); ++number) aside = fmt::format("{}.bad{}", name, number);
    std::error_code error;
    fs::rename(toPath(path_) / toPath(name), toPath(path_) / toPath(aside), error);
    if (error) return {};
    return aside;
}

void SaveFolder::remove(std::string_view name) const {
    std::error_code ignored;
    if (exists(name)) fs::remove(toPath(path_) / toPath(name), ignored);
}

}  // namespace k7
