#pragma once

#include <string>
#include <string_view>

#include "battle/player/characterTypes.hpp"
#include "frame/modules.hpp"
#include "frame/scenery.hpp"

namespace k7 {

/// In the order of the flags on the language screen.
inline constexpr std::string_view allLanguages[] = {"ua", "pl", "de", "fr", "es", "it", "bg", "eng"};
using Language = Name<allLanguages>;

/// The texts that depend on the language, and the long ones about characters and places.
class Bio : public Module {
public:
    explicit Bio(Modules& modules);

    /// The English text in the given language; English where that is missing, and itself when it has no entry.
    static std::string_view locale(std::string_view text, std::string_view lang);
    /// The same in the current language.
    std::string locale(std::string_view text) const;

    /// A character's bio; the English one where the language has none.
    static std::string_view getByName(CharacterName name, std::string_view lang = "eng");
    static bool isExistDescForLang(std::string_view lang);
    /// Empty for a place without a description.
    static std::string_view location(BackgroundName key);

    const ByName<Language, Image> flags;
};

}  // namespace k7
