#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What the file system of each system does its own way: fileSystem.cpp for POSIX, fileSystemWindows.cpp for Windows.

namespace k7 {

/// Writes the whole file and waits until it is on the disk. Gives the reason on failure.
std::optional<std::string> writeDurably(const std::filesystem::path& path, std::string_view content);
/// Puts the draft in the target's place in one step, and makes that last through a power cut where the file system
/// can. On failure the target is as it was, and the reason is given.
std::optional<std::string> replaceWith(const std::filesystem::path& draft, const std::filesystem::path& target);

/// The path with every link followed, or nothing when there is nothing there.
std::optional<std::filesystem::path> realPath(const std::filesystem::path& path);
/// Whether a real path lies within a real folder, with names compared as the system compares them.
bool isWithin(const std::filesystem::path& folder, const std::filesystem::path& real);

}  // namespace k7
