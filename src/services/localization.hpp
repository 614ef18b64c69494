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
/// The lines that a web page shows of its own, by key: of the browser's storage, a second tab, a phone held
/// upright. They are sentences, and stand apart from the texts that the canvas draws.
std::span<const Translation> pageTexts();

}  // namespace k7
