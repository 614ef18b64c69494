#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace k7 {

// Names are UTF-8 throughout the game. A path made from a narrow string would read it in the ANSI code page on
// Windows, so every crossing goes through these.

inline std::filesystem::path toPath(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

/// With forward slashes, as the game's own paths have them on every system.
inline std::string fromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.generic_u8string();
    return std::string(utf8.begin(), utf8.end());
}

}  // namespace k7
