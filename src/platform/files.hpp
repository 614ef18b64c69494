#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k7 {

/// The folder that holds "assets" and "mods": beside the program, or "share/kavrel7" of its install prefix. Throws
/// PlatformError when there is none.
std::string findAssetRoot();
/// The player's own folder for this program, made if need be.
std::string defaultSaveFolder(const std::string& program);

/// The names in a folder, sorted; none when it cannot be read.
std::vector<std::string> listFolder(const std::string& path);
/// The content of a regular file of at most `limit` bytes.
std::optional<std::string> readFile(const std::string& path, std::size_t limit = 64 << 20);
/// Whether a relative path names the same file on every system. Refused are backslashes, colons (drives and streams),
/// the names of Windows' devices in any case and with any ending, and names that end in a dot or a space.
bool isPortablePath(std::string_view relative);
/// The real path of something in a folder. Nothing when it is not there, or when `relative` is absolute, holds ".." or
/// follows a link or junction out of the folder, or is not `isPortablePath`.
std::optional<std::string> resolveInside(const std::string& folder, std::string_view relative);

class SaveFolder {
public:
    explicit SaveFolder(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    /// Whether anything stands under the name, readable or not.
    bool exists(std::string_view name) const;
    std::optional<std::string> read(std::string_view name) const;
    /// Replaces the file so that a kill at any moment leaves the old content or the new. Gives the reason on failure.
    [[nodiscard]] std::optional<std::string> write(std::string_view name, std::string_view content) const;
    /// Renames the file to NAME.bad, or NAME.bad2, NAME.bad3... when that is taken. Gives the new name.
    [[nodiscard]] std::optional<std::string> moveAside(std::string_view name) const;
    void remove(std::string_view name) const;

private:
    std::string path_;
};

}  // namespace k7
