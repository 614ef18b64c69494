#pragma once

#include <cstddef>
#include <string_view>

namespace k7 {

/// How a library function goes over a subject with a pattern.
struct PatternSearch {
    /// Where its first try starts.
    std::size_t start = 0;
    /// Whether it goes on after each match to the end of the subject, as gmatch and gsub do, or stops at the first.
    bool isEvery = false;
    /// Whether a leading '^' anchors the pattern; gmatch takes it as a character.
    bool knowsAnchor = true;
};

/// The steps that the matcher takes on the search, or more where they are many.
double patternCost(std::string_view subject, std::string_view pattern, PatternSearch search);

}  // namespace k7
