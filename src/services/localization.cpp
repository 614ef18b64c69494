#include "services/localization.hpp"

#include <vector>

#include "services/localization/topics.hpp"

namespace k7 {
namespace {

// clang-format off
constexpr Translation titleTexts[] = {
    {.eng = "choose a character", .ua = "оберіть персонажа", .de = "wähle einen charakter", .fr = "choisissez un personnage",
     .es = "elige un personaje", .it = "scegli un personaggio", .bg = "избери персонаж", .pl = "wybierz postac"},
    {.eng = "select language", .ua = "оберіть мову", .de = "Sprache auswählen", .fr = "choisissez la langue",
     .es = "seleccionar idioma", .it = "seleziona lingua", .bg = "изберете език", .pl = "wybierz jezyk"},
    {.eng = "back", .ua = "назад", .de = "zurück", .fr = "retour", .es = "atrás", .it = "indietro", .bg = "назад", .pl = "powrót"},
    {.eng = "arena", .ua = "грати", .de = "spielen", .fr = "arène", .bg = "арена"},
    {.eng = "extras", .ua = "додатки", .de = "extras", .fr = "extras", .es = "extras", .it = "extra", .bg = "допълн.", .pl = "dodatki"},
    {.eng = "items", .ua = "предмети", .de = "artikel", .fr = "articles", .es = "artículos", .it = "oggetti", .bg = "предмети", .pl = "rzeczy"},
    {.eng = "credits", .ua = "кредітс", .de = "credits", .fr = "crédits", .es = "créditos", .it = "crediti", .bg = "кредити", .pl = "autorzy"},
    {.eng = "go", .ua = "гоу", .de = "go", .fr = "go", .es = "ir", .it = "vai", .bg = "go", .pl = "idz"},
    {.eng = "programming", .ua = "програмування", .de = "programmierung"},
};

/// Each language goes by its own name, whichever is chosen.
constexpr Translation languageNames[] = {
    {.eng = "українська", .key = "ua"}, {.eng = "polski", .key = "pl"},  {.eng = "deutsch", .key = "de"},
    {.eng = "français", .key = "fr"},   {.eng = "español", .key = "es"}, {.eng = "italiano", .key = "it"},
    {.eng = "български", .key = "bg"},  {.eng = "english", .key = "eng"},
};
// clang-format on

}  // namespace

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
    static const auto table = [] {
        const std::span<const Translation> topics[] = {titleTexts,   languageNames, menuTexts(),     battleTexts(),
                                                       spellTexts(), itemTexts(),   wardrobeTexts(), worldTexts()};
        std::vector<Translation> all;
        for (const auto topic : topics) all.insert(all.end(), topic.begin(), topic.end());
        return all;
    }();
    return table;
}

}  // namespace k7
