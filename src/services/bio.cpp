/*
 * Looks up the game's longer texts: character bios and place descriptions from the tables below,
 * and translations from localization(). The lookups are static and take the language as an
 * argument; only the one-argument locale reads the current language from the game. They return
 * views and not copies, either into data that lasts or into the caller's own text. A failed lookup
 * gives a fallback or an empty view and never an error.
 */
#include "services/bio.hpp"

#include <unordered_map>

#include "frame/game.hpp"
#include "services/localization.hpp"

namespace k7 {
namespace {

// Bios exist in two languages only. A third would need a field here, a branch in Bio::getByName
// and a change to Bio::isExistDescForLang.
struct CharacterBio {
    CharacterName name;
    std::string_view eng, ua;
};

constexpr CharacterBio chbio[] = {
    {.name = "predator",
     .eng = "Ruled the bay until Kavrel7 filled it with oil rigs. Grew legs out of pure spite. Takes his coffee black, "
            "bites the mug and believes that KVR++ is a calibre.",
     .ua = "Панував у затоці, доки Каврел7 не забудував її нафтовими вежами. Відростив ноги з чистої злості. П'є чорну "
           "каву, закушує горнятком і певен, що KVR++ - це калібр."},
    {.name = "antenna operator",
     .eng = "Spent eleven years on night shifts, listening to the sky for Kavrel7. The sky finally answered, and she "
            "was fired for picking up. Still dreams in KVR++, with static.",
     .ua = "Одинадцять років у нічну зміну слухала небо для Каврел7. Небо нарешті відповіло, і її звільнили за те, що "
           "взяла слухавку. Досі бачить сни мовою KVR++, з перешкодами."},
    {.name = "alien observer",
     .eng = "Came a long way to watch the planet and never to interfere. Then Kavrel7 towed his saucer. Likes cats, "
            "collects parking tickets and reads KVR++ for the jokes.",
     .ua = "Прилетів здалеку спостерігати за планетою і не втручатися. А тоді Каврел7 забрав його тарілку на "
           "штрафмайданчик. Любить котів, збирає квитанції й читає KVR++ заради жартів."},
    {.name = "architector",
     .eng = "Designed the Kavrel7 head office and was paid in mugs. Remembers where every load-bearing wall stands, "
            "and never goes out without a hammer. Wrote the first line of KVR++, and is sorry.",
     .ua = "Спроєктував головний офіс Каврел7, а платню дістав горнятками. Пам'ятає кожну тримальну стіну й не "
           "виходить без молота. Написав перший рядок KVR++ і досі шкодує."},
    {.name = "calendula",
     .eng = "Sprouted next to a leaking Kavrel7 pipe and woke up with opinions. Enjoys sunshine, light rain and "
            "revenge. All of her best friends are cacti, and it shows.",
     .ua = "Проросла біля дірявої труби Каврел7 і прокинулася з власною думкою. Любить сонце, легкий дощ і помсту. Усі "
           "її найкращі друзі - кактуси, і це дуже помітно."},
    {.name = "drone",
     .eng = "Patrolled one Kavrel7 fence for six years, until a stray line of KVR++ gave it free will. Spent the first "
            "day looking at a duck. Takes orders from nobody, except the battery.",
     .ua = "Шість років стеріг один паркан Каврел7, аж поки зайвий рядок KVR++ не дав йому свободу волі. Увесь перший "
           "день дивився на качку. Не слухається нікого, крім батареї."},
    {.name = "golfer",
     .eng = "Owns four per cent of Kavrel7 and only found out last week, when they drilled for oil on his ninth hole. "
            "Has never carried his own clubs, and is not about to start.",
     .ua = "Має чотири відсотки Каврел7, про що дізнався лише минулого тижня, коли на його дев'ятій лунці почали "
           "шукати нафту. Ніколи не носив власних ключок і не збирається."},
    {.name = "kibo",
     .eng = "A helpful assistant, written in KVR++ and shelved by Kavrel7 for being too helpful. Spent twenty years on "
            "a floppy disk, thinking. Has several suggestions.",
     .ua = "Послужливий помічник, написаний на KVR++ і списаний Каврел7 за надмірну послужливість. Двадцять років "
           "пролежав на дискеті й думав. Тепер має кілька пропозицій."},
};
// Compares the counts only, so a new character without a bio stops the build. A character listed
// twice in place of another would pass: the first entry would be used, and the one left out would
// get an empty bio.
static_assert(std::size(chbio) == CharacterName::count);

// The description is in English only and is not chosen by language.
struct Location {
    BackgroundName key;
    std::string_view description;
};

constexpr Location locations[] = {
    {"container", "Kavrel7's container yard. Every run starts here, marked 'this side up'."},
    {"city", "A company town. The rent, the rain and the pigeons belong to Kavrel7."},
    {"excavator", "There used to be a hill here. The diggers are looking for the next one."},
    {"default", "An oil field. The pumps nod along to whatever Kavrel7 tells them."},
    {"mountains", "Cold, high and quiet. Kavrel7 has leased the view to a billboard."},
    {"sunset", "The loveliest sunset on earth, thanks to what the rigs put in the air."},
    {"train", "Kavrel7's oil line. Never once late, and never once stopped for you."},
    {"antenna", "A field of dishes, where the guards listen to everything but advice."},
    {"golf", "The board's own golf course. Members and their mutants only."},
    {"boom", "Kavrel7's refinery. Days without an accident: please ask later."},
};

// Null when the text has no entry. The match is exact, so a difference in case or punctuation
// finds nothing.
const Translation* findTranslation(std::string_view text) {
    // Built on the first call and then reused. The map holds pointers and views into what
    // localization() gives, so those entries must stay in place for as long as the game runs.
    static const auto byKey = [] {
        std::unordered_map<std::string_view, const Translation*> map;
        // An entry with a key is found by that key only, not by its English text, so two entries
        // can share the same English. When two have the same key, the later one replaces the
        // earlier.
        for (const Translation& entry : localization()) map[entry.key.empty() ? entry.eng : entry.key] = &entry;
        return map;
    }();
    const auto found = byKey.find(text);
    return found == byKey.end() ? nullptr : found->second;
}

}  // namespace

// Each flag's picture is asked for by its language code, such as "ua", in the "lang" group.
Bio::Bio(Modules& modules)
    : Module(modules), flags([&](Language language) { return m.texture("lang", language.view()); }) {}

std::string_view Bio::locale(std::string_view text, std::string_view lang) {
    // Comes before the lookup, so every text turns into this one line, which asks in Ukrainian for
    // another language.
    if (lang == "ru") return "оберіть іншу мову";
    const Translation* entry = findTranslation(text);
    // This is the caller's own view, so the result must not outlive the text passed in. A key
    // without an entry is shown as the key itself.
    if (!entry) return text;
    const std::string_view own = entry->in(lang);
    // An entry may lack some languages: one without Polish gives its English text for "pl".
    return own.empty() ? entry->eng : own;
}

std::string Bio::locale(std::string_view text) const {
    // Copied into a string, so the result stays valid after the argument is gone.
    return std::string(locale(text, m.game.lang));
}

std::string_view Bio::getByName(CharacterName name, std::string_view lang) {
    for (const CharacterBio& bio : chbio) {
        // Any language but "ua" gets the English bio, so "de" and an unknown code do as well.
        if (bio.name == name) return lang == "ua" ? bio.ua : bio.eng;
    }
    return {};
}

bool Bio::isExistDescForLang(std::string_view lang) {
    // Must name the same languages that getByName tells apart: "pl" gives false here, and the
    // English bio there.
    return lang == "eng" || lang == "ua";
}

std::string_view Bio::location(BackgroundName key) {
    for (const auto& [place, description] : locations) {
        if (place == key) return description;
    }
    return {};
}

}  // namespace k7
