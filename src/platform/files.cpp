#include "platform/files.hpp"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/detail/paths.hpp"
#include "platform/detail/systemFiles.hpp"
#include "platform/error.hpp"
#include "platform/worker.hpp"

namespace k7 {
namespace {

namespace fs = std::filesystem;

/// Takes over a folder's name from SDL, less its closing slash; empty when there is none.
std::string adoptFolder(char* name) {
    const std::string folder = name ? fromPath(toPath(name).parent_path()) : "";
    SDL_free(name);
    return folder;
}

/// The end of the names of the drafts of a save, which the system makes up.
constexpr std::size_t draftMark = 6;

std::string draftPrefix(const fs::path& place) {
    return fromPath(place.filename()) + ".tmp";
}

/// What is wrong with a lock that stands in the folder but cannot be taken, and what the player can do about it.
std::string whyNoLock(const fs::path& place, const std::error_code& error) {
    constexpr std::string_view notRunning = "and no copy of the game is running on these saves";
    const std::string shown = shownPath(fromPath(place));
    // Where a link leads is not known of one that leads nowhere on every system.
    const fs::path target = toPath(systemFiles::followLinks(fromPath(place)));
    if (target == place) {
        return fmt::format("the lock {} cannot be opened ({}), {}: remove it, and start the game again", shown,
                           error.message(), notRunning);
    }
    std::error_code failed;
    if (!fs::is_directory(target.parent_path(), failed)) {
        return fmt::format(
            "the lock {} is a link into {}, which is not there, {}: remove the link, or make the folder, and start the "
            "game again",
            shown, shownPath(fromPath(target.parent_path())), notRunning);
    }
    return fmt::format(
        "the lock {} is a link to {}, which cannot be opened ({}), {}: remove the link, and start the "
        "game again",
        shown, shownPath(fromPath(target)), error.message(), notRunning);
}

/// Where the save's content lies: the file under the name, or the target of the link that stands there.
std::string placeIn(const std::string& folder, std::string_view name) {
    return systemFiles::followLinks(fromPath(toPath(folder) / toPath(name)));
}

/// Replaces the file so that a kill at any moment leaves the old content or the new. Gives the reason on failure.
std::optional<std::string> replaceSave(const std::string& saves, std::string_view name, std::string_view content) {
    if (saves.empty()) return "there is no save folder";
    if (content.size() > largestFile) {
        return fmt::format("it would take {} MiB, and a start reads no more than {} MiB", content.size() >> 20,
                           largestFile >> 20);
    }
    std::error_code error;
    fs::create_directories(toPath(saves), error);
    if (error) return error.message();

    // The draft lies beside the target, so that it can take the target's place in one step.
    const fs::path target = toPath(placeIn(saves, name));
    const std::string folder = fromPath(target.parent_path());
    systemFiles::File file;
    std::string draft;
    error = systemFiles::makeDraft(folder, draftPrefix(target), file, draft);
    if (error) return error.message();
    systemFiles::keepPermissions(file, fromPath(target));
    error = systemFiles::writeAll(file, content);
    if (!error) error = systemFiles::flushToDisk(file);
    if (const auto closing = file.close(); !error) error = closing;
    if (!error) error = systemFiles::replaceFile(draft, fromPath(target));
    if (error) {
        systemFiles::removeFile(draft);
        return error.message();
    }
    systemFiles::flushFolder(folder);
    return {};
}

}  // namespace

std::string findAssetRoot() {
    const fs::path beside = toPath(adoptFolder(SDL_GetBasePath()));
    for (const fs::path& root : {beside, beside.parent_path() / "share/games/kavrel7"}) {
        std::error_code ignored;
        if (fs::is_directory(root / "assets", ignored)) return fromPath(root);
    }
    throw PlatformError(fmt::format(
        "cannot find the folder \"assets\" in {}: unpack the whole zip, and start the game in the folder that it makes",
        shownPath(fromPath(beside))));
}

std::string shownPath(std::string_view path) {
    fs::path shown = toPath(path);
    const std::u8string utf8 = shown.make_preferred().u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::string defaultSaveFolder(const std::string& program) {
#ifndef _WIN32
    // Else the saves would follow the folder that the game is started in, and progress would seem lost.
    if (const char* base = std::getenv("XDG_DATA_HOME"); base && !fs::path(base).is_absolute()) {
        ::unsetenv("XDG_DATA_HOME");
    }
#endif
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
    if (!fs::is_regular_file(toPath(path), error)) return {};
    // Read to the end of what was opened, since another program may replace the file meanwhile.
    std::ifstream file(toPath(path), std::ios::binary);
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

bool isPortablePath(std::string_view relative) {
    // A colon is a drive or a stream, a backslash a separator. What else is refused Windows cannot create.
    constexpr std::string_view refused = "\\:*?\"<>|";
    if (std::ranges::any_of(relative, [&](char c) { return (c >= 0 && c < ' ') || refused.find(c) != refused.npos; })) {
        return false;
    }
    constexpr std::array devices{"CON",       "PRN",       "AUX",       "NUL",       "CONIN$",    "CONOUT$",
                                 "COM\u00B9", "COM\u00B2", "COM\u00B3", "LPT\u00B9", "LPT\u00B2", "LPT\u00B3"};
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
    const auto root = realPathOf(folder);
    return root ? resolveInsideReal(*root, relative) : std::nullopt;
}

std::optional<std::string> resolveInsideReal(const std::string& realFolder, std::string_view relative) {
    if (relative.find('\0') != relative.npos || !isPortablePath(relative)) return {};
    const fs::path steps = toPath(relative);
    if (steps.has_root_path() || std::ranges::count(steps, "..") > 0) return {};
    // A real path comes back with the system's own separators, so the folder's are made the same to compare them. The
    // path is made anew from its text, as the library's make_preferred leaves the parts that it compares as they were.
    const fs::path root(toPath(realFolder).make_preferred().native());
    const auto real = systemFiles::realPath(root / steps);
    if (!real || !systemFiles::isWithin(root, *real)) return {};
    return fromPath(*real);
}

std::optional<std::string> realPathOf(const std::string& path) {
    const auto real = systemFiles::realPath(toPath(path));
    return real ? std::optional(fromPath(*real)) : std::nullopt;
}

bool isTaken(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(toPath(path), ignored));
}

std::vector<FolderEntry> readFolder(const std::string& path) {
    std::vector<FolderEntry> entries;
    std::error_code error, ignored;
    // The listing tells each entry's kind, so that none of them is looked at again.
    for (fs::directory_iterator entry(toPath(path), error), end; !error && entry != end; entry.increment(error)) {
#ifdef _WIN32
        // A junction leads elsewhere as a link does, but the library does not call it one.
        const bool isLink = true;
#else
        const bool isLink = entry->is_symlink(ignored);
#endif
        entries.push_back({fromPath(entry->path().filename()), isLink, !isLink && entry->is_directory(ignored)});
    }
    std::ranges::sort(entries, {}, &FolderEntry::name);
    return entries;
}

SaveFolder::SaveFolder(std::string path) : path_(std::move(path)) {}
SaveFolder::~SaveFolder() = default;

std::string SaveFolder::place(std::string_view name) const {
    return placeIn(path_, name);
}

bool SaveFolder::exists(std::string_view name) const {
    waitForWrites();
    std::error_code ignored;
    return !path_.empty() && fs::exists(fs::symlink_status(toPath(place(name)), ignored));
}

std::optional<std::string> SaveFolder::read(std::string_view name) const {
    return exists(name) ? readFile(place(name)) : std::nullopt;
}

std::optional<std::string> SaveFolder::write(std::string_view name, std::string_view content) const {
    waitForWrites();
    const Problem problem = replaceSave(path_, name, content);
    if (onWritten) onWritten();
    return problem;
}

void SaveFolder::writeLater(std::string_view name, std::string content, std::function<void(const Problem&)> done) {
    if (!worker_) worker_ = std::make_unique<Worker>();
    worker_->post(std::string(name),
                  [this, folder = path_, name = std::string(name), content = std::move(content),
                   done = std::move(done)]() -> std::function<void()> {
                      return [this, problem = replaceSave(folder, name, content), done] {
                          if (done) done(problem);
                          if (onWritten) onWritten();
                      };
                  });
}

void SaveFolder::deliver() const {
    if (worker_) worker_->deliver();
}

void SaveFolder::settle() const {
    waitForWrites();
    deliver();
}

void SaveFolder::waitForWrites() const {
    if (worker_) worker_->wait();
}

std::optional<std::string> SaveFolder::moveAside(std::string_view name) const {
    if (!exists(name)) return {};
    const fs::path from = toPath(place(name));
    const auto isTaken = [](const fs::path& path) {
        std::error_code ignored;
        return fs::exists(fs::symlink_status(path, ignored));
    };
    fs::path aside = toPath(fromPath(from) + ".bad");
    for (int number = 2; isTaken(aside); ++number) aside = toPath(fmt::format("{}.bad{}", fromPath(from), number));
    std::error_code error;
    fs::rename(from, aside, error);
    if (error) return {};
    if (onMovedAside) onMovedAside();
    if (from == toPath(path_) / toPath(name)) return fromPath(aside.filename());
    const fs::path shown = fs::weakly_canonical(aside, error);
    return fromPath(error ? aside : shown);
}

void SaveFolder::remove(std::string_view name) const {
    std::error_code ignored;
    if (exists(name)) fs::remove(toPath(place(name)), ignored);
}

void SaveFolder::removeDrafts(std::string_view name) const {
    waitForWrites();
    if (path_.empty()) return;
    const fs::path target = toPath(place(name));
    const std::string prefix = draftPrefix(target);
    for (const std::string& found : listFolder(fromPath(target.parent_path()))) {
        if (found.size() == prefix.size() + draftMark && found.starts_with(prefix)) {
            systemFiles::removeFile(fromPath(target.parent_path() / toPath(found)));
        }
    }
}

struct FolderLock::Held {
    systemFiles::File file;
};

FolderLock::FolderLock() = default;
FolderLock::~FolderLock() = default;

std::optional<std::string> FolderLock::take(const std::string& folder) {
    if (held_ || folder.empty()) return {};
    auto held = std::make_unique<Held>();
    const fs::path place = toPath(folder) / "kavrel7.lock";
    const std::error_code error = systemFiles::lockFile(fromPath(place), held->file);
    if (!error) {
        held_ = std::move(held);
        return {};
    }
    if (error == std::errc::resource_unavailable_try_again) {
#ifdef __EMSCRIPTEN__
        // A page's saves have no folder that the player could find.
        return std::string("the game is already running in another tab of this browser");
#else
        return fmt::format("the game is already running on the saves in {}", shownPath(folder));
#endif
    }
    // Whatever stands there, a link that leads nowhere say, would let two copies play on one folder if passed over.
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(place, ignored))) return {};
    return whyNoLock(place, error);
}

}  // namespace k7
