#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k7 {

/// The folder that holds "assets" and "mods": beside the program, or "share/games/kavrel7" of its install prefix,
/// apart from the player's save folder. Throws PlatformError when there is none.
std::string findAssetRoot();
/// The player's own folder for this program, made if need be. A relative or empty XDG_DATA_HOME is no place, and is
/// passed over for the usual one.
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
/// The same in a folder whose path is already real, which spares following every link of it again.
std::optional<std::string> resolveInsideReal(const std::string& realFolder, std::string_view relative);
/// The real path of a folder or a file, with every link on the way followed; nothing when there is none.
std::optional<std::string> realPathOf(const std::string& path);

/// Whether anything stands at the path, a link that leads nowhere too.
bool isTaken(const std::string& path);

/// One name in a folder, and what the folder's listing says of it: a link is not followed.
struct FolderEntry {
    std::string name;
    bool isLink = false, isFolder = false;
};
/// What a folder holds, read once, sorted by name; nothing when it cannot be read.
std::vector<FolderEntry> readFolder(const std::string& path);

class Worker;

/// The player's saves. A save that is a symbolic link stays one: what is done to it is done to the link's target.
/// What is done to the folder is done in the order asked: each call waits for the writes handed over before it.
class SaveFolder {
public:
    /// Why a file could not be written; nothing when it was.
    using Problem = std::optional<std::string>;

    explicit SaveFolder(std::string path);
    SaveFolder(const SaveFolder&) = delete;
    /// Waits for the writes handed over, without telling of them.
    ~SaveFolder();

    const std::string& path() const { return path_; }
    /// Whether anything stands under the name, readable or not.
    bool exists(std::string_view name) const;
    /// At most `largestFile` bytes, so that anything `write` took can be read again.
    std::optional<std::string> read(std::string_view name) const;
    /// Replaces the file so that a kill at any moment leaves the old content or the new, also while another program
    /// writes it. Refuses what `read` would not take. Gives the reason on failure.
    [[nodiscard]] Problem write(std::string_view name, std::string_view content) const;
    /// Writes as `write` does, but on a worker where the build has threads, so that the caller need not wait for the
    /// disk. The writes are made one after another in the order handed over, and a content that still waits for its
    /// turn gives way to a newer one for the same file. `done` is told what `write` gave, on this thread, by `deliver`
    /// or `settle`; it is not called for a content that gave way.
    void writeLater(std::string_view name, std::string content, std::function<void(const Problem&)> done = {});
    /// Tells of the writes that have ended.
    void deliver() const;
    /// Waits for every write handed over, and tells of them.
    void settle() const;
    /// Runs on this thread after each `write`, and after each write handed over has been told of, as a browser build
    /// needs to keep its storage.
    std::function<void()> onWritten;
    /// Runs after `moveAside` has moved a file, as a browser build tells the player on its page.
    std::function<void()> onMovedAside;
    /// Renames the file to NAME.bad, or NAME.bad2, NAME.bad3... when that is taken. Gives the new name, or the new
    /// path when the save is a link into another folder.
    [[nodiscard]] std::optional<std::string> moveAside(std::string_view name) const;
    void remove(std::string_view name) const;
    /// Removes what writes of the file left behind when they were stopped halfway. Only for the one game that holds
    /// the folder's lock, since another's write may be under way.
    void removeDrafts(std::string_view name) const;

private:
    std::string place(std::string_view name) const;
    void waitForWrites() const;

    std::string path_;
    /// Made with the first write handed over.
    std::unique_ptr<Worker> worker_;
};

/// Lets one copy of the game at a time use a save folder.
class FolderLock {
public:
    FolderLock();
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

    /// Nothing once the folder is this copy's, until this ends or the game does, however it ends. Otherwise the line
    /// that tells the player why not: another copy holds it, or a lock stands there that cannot be taken, which says
    /// what to do about it. A folder where no lock can be made counts as free, since nothing can be saved there either.
    [[nodiscard]] std::optional<std::string> take(const std::string& folder);

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

}  // namespace k7
