/*
 * Joins the topic tables into one list and picks a translation by language code.
 */
#include "services/localization.hpp"

#include <vector>

#include "services/localization/topics.hpp"

namespace k7 {

// An unknown code gives the same empty text as a missing translation.
std::string_view Translation::in(std::string_view lang) const {
    if (lang == "ua") return ua;
    if (lang == "de") return de;
    if (lang == "fr") return fr;
    if (lang == "es") return es;
    if (lang == "it") return it;
    if (lang == "bg") return bg;
    if (lang == "pl") return pl;
    return lang == "eng" ? eng : "";
}

std::span<const Translation> localization() {
    // Built once, on the first call; the static vector keeps the returned span valid afterwards.
    static const auto table = [] {
        const std::span<const Translation> topics[] = {menuTexts(),  battleTexts(),   spellTexts(),
                                                       itemTexts(), wardrobeTexts(), worldTexts()};
        std::vector<Translation> all;
        for (const auto topic : topics) all.insert(all.end(), topic.begin(), topic.end());
        return all;
    }();
    return table;
}

}  // namespace k7
