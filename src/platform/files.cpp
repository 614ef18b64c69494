#include "platform/files.hpp"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "platform/detail/systemFiles.hpp"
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

/// The end of the names of the drafts of a save, which the system makes up.
constexpr std::size_t draftMark = 6;

std::string draftPrefix(const fs::path& place) {
    return place.filename().string() + ".tmp";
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
    if (!fs::is_regular_file(path, error)) return {};
    // Read to the end of what was opened, since another program may replace the file meanwhile.
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::string content;
    std::array<char, 1 << 16> chunk;
    do {
        file.read(chunk.data(), chunk.size());
        content.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    } while (file && content.size() <= limit);
    if (file.bad() || content.size() > limit) return {};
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

std::string SaveFolder::place(std::string_view name) const {
    return systemFiles::followLinks((fs::path(path_) / name).string());
}

bool SaveFolder::exists(std::string_view name) const {
    std::error_code ignored;
    return !path_.empty() && fs::exists(fs::symlink_status(place(name), ignored));
}

std::optional<std::string> SaveFolder::read(std::string_view name) const {
    return exists(name) ? readFile(place(name)) : std::nullopt;
}

std::optional<std::string> SaveFolder::write(std::string_view name, std::string_view content) const {
    if (path_.empty()) return "there is no save folder";
    if (content.size() > largestFile) {
        return fmt::format("it would take {} MiB, and a start reads no more than {} MiB", content.size() >> 20,
                           largestFile >> 20);
    }
    std::error_code error;
    fs::create_directories(path_, error);
    if (error) return error.message();

    // The draft lies beside the target, so that it can take the target's place in one step.
    const fs::path target = place(name);
    const std::string folder = target.parent_path().string();
    systemFiles::File file;
    std::string draft;
    error = systemFiles::makeDraft(folder, draftPrefix(target), file, draft);
    if (error) return error.message();
    systemFiles::keepPermissions(file, target.string());
    error = systemFiles::writeAll(file, content);
    if (!error) error = systemFiles::flushToDisk(file);
    if (const auto closing = file.close(); !error) error = closing;
    if (!error) error = systemFiles::replaceFile(draft, target.string());
    if (error) {
        systemFiles::removeFile(draft);
        return error.message();
    }
    systemFiles::flushFolder(folder);
    return {};
}

std::optional<std::string> SaveFolder::moveAside(std::string_view name) const {
    if (!exists(name)) return {};
    const fs::path from = place(name);
    const auto isTaken = [](const fs::path& path) {
        std::error_code ignored;
        return fs::exists(fs::symlink_status(path, ignored));
    };
    fs::path aside = from.string() + ".bad";
    for (int number = 2; isTaken(aside); ++number) aside = fmt::format("{}.bad{}", from.string(), number);
    std::error_code error;
    fs::rename(from, aside, error);
    if (error) return {};
    if (from == fs::path(path_) / name) return aside.filename().string();
    const fs::path shown = fs::weakly_canonical(aside, error);
    return (error ? aside : shown).string();
}

void SaveFolder::remove(std::string_view name) const {
    std::error_code ignored;
    if (exists(name)) fs::remove(place(name), ignored);
}

void SaveFolder::removeDrafts(std::string_view name) const {
    if (path_.empty()) return;
    const fs::path target = place(name);
    const std::string prefix = draftPrefix(target);
    for (const std::string& found : listFolder(target.parent_path().string())) {
        if (found.size() == prefix.size() + draftMark && found.starts_with(prefix)) {
            systemFiles::removeFile((target.parent_path() / found).string());
        }
    }
}

struct FolderLock::Held {
    systemFiles::File file;
};

FolderLock::FolderLock() = default;
FolderLock::~FolderLock() = default;

bool FolderLock::take(const std::string& folder) {
    if (held_ || folder.empty()) return true;
    auto held = std::make_unique<Held>();
    const std::error_code error = systemFiles::lockFile((fs::path(folder) / "kavrel7.lock").string(), held->file);
    if (error == std::errc::resource_unavailable_try_again) return false;
    if (!error) held_ = std::move(held);
    return true;
}

}  // namespace k7
