/*
 * Turns paths that start with "mods/" into real paths under up to two root folders, and lists and
 * reads what is there. Lookups go through findIn, root by root, and list fills the cache in seen_
 * that findIn asks before the disk. The cache is mutable, so even const methods change it, and it
 * holds until rescan. When find gives nothing, whyNot works out the reason for the console.
 */
#include "extras/modFiles.hpp"

#include <fmt/core.h>

#include <algorithm>

#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/platform.hpp"
#include "platform/strings.hpp"

namespace k7 {
namespace {

constexpr std::string_view prefix = "mods/";

/// The folder that holds a relative path, without its closing slash.
std::string_view parentOf(std::string_view relative) {
    // "a/b/c.png" gives "a/b", and "c.png" gives "", the name under which a root itself is marked
    // as listed.
    const std::size_t slash = relative.find_last_of('/');
    return slash == relative.npos ? "" : relative.substr(0, slash);
}

std::string joinedPath(std::string_view folder, std::string_view name) {
    // An empty folder adds no slash, so the keys that list stores match the relative paths that
    // findIn looks up.
    return folder.empty() ? std::string(name) : fmt::format("{}/{}", folder, name);
}

}  // namespace

ModFiles::ModFiles(const Platform& platform) {
    // The order decides which file wins: find takes the first root that has the path, so the save
    // folder hides the assets.
    for (const std::string& folder : {platform.saves.path(), platform.assetRoot}) {
        if (!folder.empty()) roots_.push_back(folder + "/mods");
    }
    seen_.resize(roots_.size());
}

void ModFiles::rescan() {
    // This also forgets that a root was absent, so a "mods" folder made since the last scan is
    // found.
    seen_.assign(roots_.size(), {});
}

const std::optional<std::string>& ModFiles::realRoot(std::size_t root) const {
    Seen& seen = seen_[root];
    // The outer optional is empty until the root has been asked for, the inner one when it has no
    // real path. A missing root is thus looked up only once.
    if (!seen.real) seen.real = realPathOf(roots_[root]);
    return *seen.real;
}

std::optional<std::string> ModFiles::findIn(std::size_t root, std::string_view relative) const {
    while (relative.ends_with('/')) relative.remove_suffix(1);
    const auto& real = realRoot(root);
    if (!real) return {};
    if (relative.empty()) return real;
    const Seen& seen = seen_[root];
    if (const auto known = seen.paths.find(relative); known != seen.paths.end()) return known->second;
    // The folder was listed whole and did not yield this name, so the disk need not be asked.
    // Links refused by the listing end here as well.
    if (seen.listed.contains(parentOf(relative))) return {};
    return resolveInsideReal(*real, relative);
}

std::optional<std::string> ModFiles::find(std::string_view path) const {
    if (!path.starts_with(prefix)) return {};
    for (std::size_t root = 0; root < roots_.size(); ++root) {
        if (auto real = findIn(root, path.substr(prefix.size()))) return real;
    }
    return {};
}

std::vector<std::string> ModFiles::list(std::string_view path) const {
    if (!path.starts_with(prefix)) return {};
    std::string_view relative = path.substr(prefix.size());
    while (relative.ends_with('/')) relative.remove_suffix(1);
    std::set<std::string> names;
    for (std::size_t root = 0; root < roots_.size(); ++root) {
        const auto folder = findIn(root, relative);
        if (!folder) continue;
        Seen& seen = seen_[root];
        for (const FolderEntry& entry : readFolder(*folder)) {
            // A name is listed even if it is then refused below, so list may show an entry that
            // find does not give. The set sorts the names and merges those found in both roots.
            names.insert(entry.name);
            const std::string inside = joinedPath(relative, entry.name);
            // What is no link lies where the listing says; a link is followed, and must not lead out.
            if (!isPortablePath(entry.name)) continue;
            if (!entry.isLink) {
                seen.paths.emplace(inside, fmt::format("{}/{}", *folder, entry.name));
            } else if (auto real = resolveInsideReal(*realRoot(root), inside)) {
                seen.paths.emplace(inside, std::move(*real));
            }
        }
        // Marked only after the whole loop, because findIn takes a name missing from a listed
        // folder as proof that it is not there.
        seen.listed.emplace(relative);
    }
    return {names.begin(), names.end()};
}

std::optional<std::string> ModFiles::read(std::string_view path) const {
    // 262144 bytes; the mod loader's message about unreadable scripts names this limit as 256 KB,
    // so the two must change together.
    constexpr std::size_t maxBytes = 256 << 10;
    const auto real = find(path);
    return real ? readFile(*real, maxBytes) : std::nullopt;
}

std::string ModFiles::picture(std::string_view path) const {
    auto real = find(path);
    if (!real) throw PlatformError(whyNot(path));
    return std::move(*real);
}

std::string ModFiles::shownWith(std::string message, const std::string& real, std::string_view path) {
    // The player's own folders are no concern of the console's line.
    for (std::size_t at = message.find(real); at != message.npos; at = message.find(real, at + path.size())) {
        // The search goes on behind the inserted path, so a path that itself contains the real one
        // cannot keep the loop going forever.
        message.replace(at, real.size(), path);
    }
    return message;
}

// Expects a path that find has just refused; the first reason that applies is given, with checks
// of the text before those of the disk.
std::string ModFiles::whyNot(std::string_view path) const {
    const std::string shown(utf8Fit(path, 96));
    if (!path.starts_with(prefix)) return fmt::format("{} does not start with {}", shown, prefix);
    const std::string_view relative = path.substr(prefix.size());
    if (relative.find('\0') != relative.npos || !isPortablePath(relative)) {
        return fmt::format("{} has a name that some systems do not allow", shown);
    }
    // The added slashes make ".." match only as a whole step: "../x" becomes "/../x/" and is
    // caught, while "a/..b" is not.
    const std::string steps = fmt::format("/{}/", relative);
    if (steps.find("/../") != steps.npos) return fmt::format("{} goes up with ..", shown);
    for (std::size_t root = 0; root < roots_.size(); ++root) {
        const auto& real = realRoot(root);
        if (!real) continue;
        // Something stands there, but it was refused: it leads out, or nowhere.
        const std::string place = fmt::format("{}/{}", *real, relative);
        if (realPathOf(place)) return fmt::format("{} leads out of the mods folders through a link", shown);
        if (isTaken(place)) return fmt::format("{} is a link that leads nowhere", shown);
    }
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string_view name = relative.substr(relative.find_last_of('/') + 1);
    for (const std::string& other : list(fmt::format("{}{}", prefix, parentOf(relative)))) {
        // Finds "boss.png" when "Boss.png" was asked for. Only the last step is compared this way;
        // a folder in the wrong case may list nothing and end in the plain message below.
        if (other != name && lowerCase(other) == lowerCase(name)) {
            return fmt::format("there is no {}, but there is {}: case matters", shown, other);
        }
    }
    return fmt::format("there is no {} in the mods folders", shown);
}

}  // namespace k7
