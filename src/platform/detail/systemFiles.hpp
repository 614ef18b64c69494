#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace k7::systemFiles {

/// The few calls into the system by which a save is replaced safely, one small function each. They are made in
/// systemFiles.cpp on POSIX systems and in systemFilesWindows.cpp on Windows; paths are UTF-8 on both.

/// An open file; closed when it goes.
class File {
public:
    File() = default;
    /// A descriptor, or on Windows a HANDLE; -1 is none on both.
    explicit File(std::intptr_t handle) : handle_(handle) {}
    File(File&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
    File& operator=(File&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = std::exchange(other.handle_, -1);
        }
        return *this;
    }
    ~File() { close(); }

    bool isOpen() const { return handle_ >= 0; }
    std::intptr_t handle() const { return handle_; }
    /// Closes it now, and says whether that went well.
    std::error_code close();

private:
    std::intptr_t handle_ = -1;
};

/// A new, empty file in the folder whose name starts with `prefix` and is had by no other. Sets `path` to its path.
std::error_code makeDraft(const std::string& folder, std::string_view prefix, File& draft, std::string& path);
/// Gives the draft the permissions of the file that it is to replace, if there is one. A new one is the player's alone.
void keepPermissions(const File& draft, const std::string& replaced);
std::error_code writeAll(const File& file, std::string_view content);
/// Waits until what was written is on the disk.
std::error_code flushToDisk(const File& file);
/// Puts `from` in the place of `to` in one step: whoever opens `to` finds the old file or the new one.
std::error_code replaceFile(const std::string& from, const std::string& to);
/// Makes a replacing in the folder last through a power cut, where the file system can.
void flushFolder(const std::string& folder);
void removeFile(const std::string& path);

/// Where the path leads when it is a symbolic link, or a chain of them; otherwise the path itself. A link whose target
/// is missing leads to that target.
std::string followLinks(const std::string& path);

/// Takes the system's lock on the file, made if need be, without waiting. The system lets go of it when `lock` is
/// closed or the program ends, however it ends. Gives `resource_unavailable_try_again` while another holds it.
std::error_code lockFile(const std::string& path, File& lock);

/// The path with every link and junction followed, or nothing when there is nothing there.
std::optional<std::filesystem::path> realPath(const std::filesystem::path& path);
/// Whether a real path lies within a real folder, with names compared as the system compares them.
bool isWithin(const std::filesystem::path& folder, const std::filesystem::path& real);

}  // namespace k7::systemFiles
