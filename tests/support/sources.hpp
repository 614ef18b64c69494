#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace k7 {

/// A file of the game's code, as it is written.
struct SourceFile {
    /// From the code's root, such as "services/bio.cpp".
    std::string path;
    std::string text;

    /// The line of a place in the text, from 1.
    std::size_t line(std::size_t at) const;
    /// The first folder of the path.
    std::string_view folder() const { return std::string_view(path).substr(0, path.find('/')); }
};

/// Every header and source of the code, in path order.
const std::vector<SourceFile>& sourceFiles();

}  // namespace k7
