#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k7 {

/// The folder that holds "assets" and "mods": beside the program, or "share/games/kavrel7" of its install prefix,
/// apart from the player's save folder. Throws PlatformError when there is none.
std::string findAssetRoot();
/// The player's own folder for this program, made if need be.
std::string defaultSaveFolder(const std::string& program);

/// A path as the system writes it for its user, for messages: with backslashes on Windows.
std::string shownPath(std::string_view path);

/// The names in a folder, sorted; none when it cannot be read.
std::vector<std::string> listFolder(const std::string& path);
/// The most that `readFile` reads unless told otherwise.
constexpr std::size_t largestFile = 64 << 20;

/// The content of a regular file of at most `limit` bytes.
std::optional<std::string> readFile(const std::string& path, std::size_t limit = largestFile);
/// Whether a relative path names the same file on every system. Refused are backslashes, colons (drives and streams),
/// the names of Windows' devices in any case and with any ending, and names that end in a dot or a space.
bool isPortablePath(std::string_view relative);
/// The real path of something in a folder. Nothing when it is not there, or when `relative` is absolute, holds ".." or
/// follows a link or junction out of the folder, or is not `isPortablePath`.
std::optional<std::string> resolveInside(const std::string& folder, std::string_view relative);

/// The player's saves. A save that is a symbolic link stays one: what is done to it is done to the link's target.
class SaveFolder {
public:
    explicit SaveFolder(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    /// Whether anything stands under the name, readable or not.
    bool exists(std::string_view name) const;
    /// At most `largestFile` bytes, so that anything `write` took can be read again.
    std::optional<std::string> read(std::string_view name) const;
    /// Replaces the file so that a kill at any moment leaves the old content or the new, also while another program
    /// writes it. Refuses what `read` would not take. Gives the reason on failure.
    [[nodiscard]] std::optional<std::string> write(std::string_view name, std::string_view content) const;
    /// Renames the file to NAME.bad, or NAME.bad2, NAME.bad3... when that is taken. Gives the new name, or the new
    /// path when the save is a link into another folder.
    [[nodiscard]] std::optional<std::string> moveAside(std::string_view name) const;
    void remove(std::string_view name) const;
    /// Removes what writes of the file left behind when they were stopped halfway. Only for the one game that holds
    /// the folder's lock, since another's write may be under way.
    void removeDrafts(std::string_view name) const;

private:
    /// Where the save's content lies: the file under the name, or the target of the link that stands there.
    std::string place(std::string_view name) const;

    std::string path_;
};

/// Lets one copy of the game at a time use a save folder.
class FolderLock {
public:
    FolderLock();
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

    /// False while another copy of the game holds the folder, and when a lock is there that cannot be taken. The lock
    /// is let go when this ends, or the game does, however it ends. A folder where no lock can be made counts as free,
    /// since nothing can be saved there either.
    bool take(const std::string& folder);

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

}  // namespace k7
