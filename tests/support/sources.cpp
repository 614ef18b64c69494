/*
 * Reads the code's headers and sources into memory once, for every later caller to share, and
 * turns places in their text into line numbers.
 */
#include "support/sources.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace k7 {

std::size_t SourceFile::line(std::size_t at) const {
    return std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(at, text.size())), '\n') + 1;
}

const std::vector<SourceFile>& sourceFiles() {
    static const auto files = [] {
        namespace fs = std::filesystem;
        const fs::path root = fs::u8path(KAVREL7_SOURCE_DIR);
        std::vector<SourceFile> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".hpp")) continue;
            std::ostringstream text;
            text << std::ifstream(path, std::ios::binary).rdbuf();
            found.push_back({fs::relative(path, root).generic_string(), std::move(text).str()});
        }
        // Directory iteration has no set order, so sorting keeps the result the same everywhere.
        std::ranges::sort(found, {}, &SourceFile::path);
        return found;
    }();
    return files;
}

}  // namespace k7
