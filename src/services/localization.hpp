#pragma once

#include <span>
#include <string_view>

namespace k7 {

/// One interface text. A language that is left empty shows the English.
struct Translation {
    std::string_view eng;
    std::string_view ua = {}, de = {}, fr = {}, es = {}, it = {}, bg = {}, pl = {};
    /// What the code asks for, where that is not the English text itself.
    std::string_view key = {};

    /// Empty where the language has no text of its own.
    std::string_view in(std::string_view lang) const;
};

/// Every entry, gathered from the topics of localization/.
std::span<const Translation> localization();

}  // namespace k7
