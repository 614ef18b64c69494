/*
 * Guards the translations: that texts have an entry, that fonts can draw them, and that the
 * results fit the canvas. Some tests go through the localization tables and the game's own type
 * tables, others lay out buttons, hints and bios in several languages. One test reads the
 * program's source as text. For that the helpers cut a call into its arguments and pick out the
 * literals, which are then looked up among the same keys that the tables provide.
 */
#include "services/bio.hpp"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "abilities/item/itemTypes.hpp"
#include "battle/player/mutators.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "platform/strings.hpp"
#include "screens/battle/run.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"
#include "services/localization.hpp"
#include "support/harness.hpp"
#include "support/sources.hpp"
#include "world/collectableTypes.hpp"
#include "world/hatTypes.hpp"
#include "world/trailTypes.hpp"

namespace k7 {
namespace {

// An entry without a key of its own is looked up by its English text, so both kinds share one set
// of names.
std::string_view keyOf(const Translation& entry) {
    return entry.key.empty() ? entry.eng : entry.key;
}

/// How far one box would have to move to clear the other.
double overlap(Rect a, Rect b) {
    // Each value is the shared length along one axis, and negative when there is a gap. Two boxes
    // 100 by 40 px on the same row, 90 px apart from left edge to left edge, share 10 by 40, which
    // gives 10. Boxes that merely touch give 0.
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return std::max(std::min(w, h), 0.0);
}

/// The arguments of the call whose bracket opens at `open`, as they are written.
std::vector<std::string> arguments(std::string_view code, std::size_t open) {
    // Splits at commas outside any nested bracket. For "f(a, g(b, c))" the result is "a" and "
    // g(b, c)": the blank stays, and the inner comma is passed over at depth 1. A call without
    // arguments yields one empty string.
    std::vector<std::string> found;
    std::size_t start = open + 1;
    int depth = 0;
    for (std::size_t i = start; i < code.size(); ++i) {
        const char c = code[i];
        // Quoted text is skipped whole, so commas and brackets inside it do not count. A backslash
        // moves the index one further, which keeps an escaped quote from ending the string.
        if (c == '"' || c == '\'') {
            while (++i < code.size() && code[i] != c) i += code[i] == '\\';
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if ((c == ')' || c == ']' || c == '}') && depth-- == 0) {
            // The condition lowers the depth as it tests it, so it holds just for the bracket that
            // closes the call itself. Inner brackets merely bring the depth back down.
            found.emplace_back(code.substr(start, i - start));
            break;
        } else if (c == ',' && depth == 0) {
            found.emplace_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    return found;
}

/// The texts that an argument stands for when it is a literal, or a choice between two; none when it is put together.
std::vector<std::string> literalsOf(const std::string& argument) {
    // The whole argument has to match. 'won ? "yes" : "no"' gives both texts, while '"HP: " + n'
    // gives none. The condition may contain neither a quote nor a question mark. Being static, the
    // pattern is compiled once for all calls.
    static const std::regex whole(R"re(^\s*(?:[^"?]*\?\s*)?"((?:[^"\\]|\\.)*)"(?:\s*:\s*"((?:[^"\\]|\\.)*)")?\s*$)re");
    std::smatch match;
    if (!std::regex_match(argument, match, whole)) return {};
    std::vector<std::string> texts{match[1]};
    if (match[2].matched) texts.push_back(match[2]);
    // Drops the backslash and keeps the character after it, so the text compares equal to the key
    // as the program sees it.
    for (std::string& text : texts) text = std::regex_replace(text, std::regex(R"(\\(.))"), "$1");
    return texts;
}

}  // namespace

TEST(Bio, AMissingTranslationShowsTheEnglish) {
    // The rows cover a missing translation, an unknown language, a key in the wrong case, and a
    // text with no entry. "totaldmg" shows that the fallback is the entry's English and not its
    // key. For "ru" the answer is the same line whatever is asked, even for "125".
    const struct {
        std::string_view text, lang, shown;
    } cases[] = {{"arena", "de", "spielen"},
                 {"arena", "es", "arena"},
                 {"programming", "fr", "programming"},
                 {"back", "klingon", "back"},
                 {"Back", "de", "Back"},
                 {"125", "ua", "125"},
                 {"totaldmg", "eng", "total damage"},
                 {"totaldmg", "klingon", "total damage"},
                 {"ua", "ua", "українська"},
                 {"back", "ru", "оберіть іншу мову"},
                 {"125", "ru", "оберіть іншу мову"}};
    for (const auto& [text, lang, shown] : cases) EXPECT_EQ(Bio::locale(text, lang), shown) << text << " in " << lang;

    // The German request falls back to the default bio. The Ukrainian one must differ, or a
    // function that ignored the language would pass.
    EXPECT_EQ(Bio::getByName("kibo", "de"), Bio::getByName("kibo"));
    EXPECT_NE(Bio::getByName("kibo", "ua"), Bio::getByName("kibo"));
}

TEST(Bio, EveryTextIsListedOnceAndReadableInEveryLanguage) {
    // The title screens' first texts may have gaps, and a language has only its own name.
    constexpr std::size_t firstTexts = 9;
    Harness h;
    std::set<std::string_view> keys;
    for (const Translation& entry : localization()) {
        const std::string_view key = keyOf(entry);
        // The set still holds the earlier entries alone at this point, so sizes 0 to 8 stand for
        // the first nine. Inserting the key first would shift that limit by one.
        const bool mayHaveGaps = keys.size() < firstTexts || Language::find(key);
        EXPECT_TRUE(keys.insert(key).second) << key << " stands twice";
        for (const std::string_view lang : allLanguages) {
            const std::string_view text = entry.in(lang);
            EXPECT_TRUE(mayHaveGaps || !text.empty()) << key << " lacks " << lang;
            EXPECT_TRUE(h.m.text.font(Face::main).hasGlyphs(text)) << text;
            // A hint is as wide as its text, and its plate adds 16 px on each side.
            EXPECT_LE(h.m.text.calculatorW(text), win_w - 32) << text;
        }
    }
}

TEST(Bio, TheWebPagesOwnLinesAreInEveryLanguageAndInTheGamesFont) {
    // The page draws them in the game's main font, as its own texts.
    Harness h;
    std::set<std::string_view> keys;
    for (const Translation& entry : pageTexts()) {
        // No fallback to the English here: an entry has to carry a key, because the page asks for
        // its lines by name.
        EXPECT_TRUE(!entry.key.empty() && keys.insert(entry.key).second) << entry.eng;
        for (const std::string_view lang : allLanguages) {
            const std::string_view text = entry.in(lang);
            // Unlike the game's own table, this one allows no gaps for its first entries.
            EXPECT_FALSE(text.empty()) << entry.key << " lacks " << lang;
            EXPECT_TRUE(h.m.text.font(Face::main).hasGlyphs(text)) << text;
        }
    }
    // The names by which the page and the platform ask for them.
    for (const std::string_view name :
         {"storage refused", "storage full", "saves taken", "save set aside", "turn the phone"}) {
        EXPECT_TRUE(keys.contains(name)) << name;
    }
}

TEST(Bio, EveryTextThatTheCodeTranslatesHasAnEntry) {
    // A typo in a key would show the English in every language. These calls translate the argument at this place;
    // a text that is put together from pieces is not a key, but its pieces are translated where they are made. A
    // spell's banner is given by name.
    // clang-format off
    constexpr std::pair<std::string_view, std::size_t> translating[] = {
        {"locale", 0}, {"createHint", 0}, {"createHintStack", 1}, {"createInfoHint", 0}, {"createImageHint", 0},
        {"createImageHintStack", 1}, {"createImageHintMarker", 0}, {"say", 0}, {"finish", 0}, {".banner =", 0},
        {"drawBorderTextCentered", 0}, {"drawBorderTextCenteredWithBg", 0}, {"drawTextCenteredHelperWithBg", 0},
        {"drawUI", 0}, {"drawUpgrades", 0}};
    // clang-format on
    // Names and sounds read the same in every language, and so does a text without letters.
    const std::set<std::string_view> asTheyAre{"Brannoxstudio", "*DONK*", "*PEW*", "PEW", "  *ITCHY*", "Pro: Lov: Ad"};
    std::set<std::string_view> keys;
    for (const Translation& entry : localization()) keys.insert(keyOf(entry));
    const auto hasLetters = [](std::string_view text) {
        // Bytes from 0x80 up belong to letters outside ASCII in UTF-8, so a Cyrillic text counts
        // as having letters. Taking the byte as unsigned keeps the comparison meaningful and the
        // call to isalpha valid.
        return std::ranges::any_of(text, [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
    };

    std::size_t checked = 0;
    for (const SourceFile& file : sourceFiles()) {
        // The table itself is left out, since its texts are the entries and not uses of them.
        if (file.folder() == "leftover" || file.path.starts_with("services/localization")) continue;
        for (const auto& [call, index] : translating) {
            // The search moves on by one character and also hits longer names. "createHint" is
            // found inside "createHintStack", but the next character there is no bracket, so the
            // hit is dropped and the longer name is handled by its own row.
            for (std::size_t at = file.text.find(call); at != std::string::npos; at = file.text.find(call, at + 1)) {
                const bool isField = call.starts_with('.');
                // For a field the equals sign takes the place of the opening bracket, and the
                // value is read up to the next comma or closing bracket. For a call, this is the
                // character right after the name.
                const std::size_t open = at + call.size() - (isField ? 1 : 0);
                // A letter, digit or underscore in front means that the name is the tail of a
                // longer one, as "say" is in "essay(". At the very start of the text a blank
                // stands in.
                const char before = at == 0 ? ' ' : file.text[at - 1];
                const bool isCall =
                    !std::isalnum(static_cast<unsigned char>(before)) && before != '_' && file.text[open] == '(';
                if (!isField && !isCall) continue;
                const std::vector<std::string> given = arguments(file.text, open);
                if (given.size() <= index) continue;
                for (const std::string& text : literalsOf(given[index])) {
                    ++checked;
                    EXPECT_TRUE(keys.contains(text) || asTheyAre.contains(text) || !hasLetters(text))
                        << '"' << text << "\" in " << file.path << ':' << file.line(at);
                }
            }
        }
    }
    // A scan that found nothing would pass without checking anything, so a minimum number of texts
    // is required.
    EXPECT_GT(checked, 80u);
}

TEST(Bio, EveryButtonAndTitleIsTranslated) {
    // These names read the same in every language and therefore need no entry.
    std::set<std::string_view> known{"gb++style", "kvr++",     "g_kibo",       "y_kibo",        "c4",
                                     "mello",     "massacre3", "cm-4",         "kavrel",        "pelmbrook",
                                     "Monki",     "Kirby",     "Freddy",       "Fender",        "Vostrand 68",
                                     "Stella",    "ctf",       "/kit starter", "-.. .- .-. -.", ":("};
    for (const Translation& entry : localization()) known.insert(keyOf(entry));
    // An empty text is accepted, because there is nothing to translate in it.
    const auto expectKnown = [&](std::string_view text) { EXPECT_TRUE(text.empty() || known.contains(text)) << text; };

    Harness h;
    for (const Button& button : h.m.clickable.allClickable) expectKnown(button.text);
    for (const std::string_view lang : allLanguages) expectKnown(lang);
    for (const CharacterType& character : characterTypes) expectKnown(character.tag);
    for (const ItemType& item : itemTypes) expectKnown(item.desc);
    for (const CollectableType& collectable : collectableTypes) expectKnown(collectable.title);
    for (const HatType& hat : allHats) expectKnown(hat.tag);
    for (const TrailType& trail : allTrails) {
        expectKnown(trail.tag);
        expectKnown(trail.rarity);
    }
    for (const std::string_view line : loseText) expectKnown(line);
    for (const MutatorCard& card : mutatorPanel) {
        expectKnown(card.title);
        expectKnown(card.text);
    }
}

TEST(Bio, NoTranslatedButtonLeavesTheScreenOrCoversAnother) {
    Harness h;
    const Clickable& clickable = h.m.clickable;
    // The box is measured in the language the game is set to, so that has to be switched first.
    // The setting stays changed afterwards, which is why every measurement of a button goes
    // through here.
    const auto boxIn = [&](std::string_view lang, const Button& button) {
        h.m.game.lang = lang;
        return clickable.box(button);
    };
    for (const std::string_view lang : allLanguages) {
        for (const Button& button : clickable.allClickable) {
            // Without a text the width cannot depend on the language.
            if (button.text.empty()) continue;
            SCOPED_TRACE(button.text + " on " + button.location.str() + " in " + std::string(lang));
            const Rect box = boxIn(lang, button), english = boxIn("eng", button);
            EXPECT_TRUE(box.x >= 0 && box.x + box.w <= win_w);
            for (const Button& other : clickable.allClickable) {
                if (&other == &button || other.location != button.location) continue;
                // English is the yardstick, since some boxes may overlap by design. If two share 4
                // px in English, a translation may share up to 4 px but not 5.
                EXPECT_LE(overlap(box, boxIn(lang, other)), overlap(english, boxIn("eng", other))) << other.text;
            }
            for (const ActionCaller& caller : clickable.allActionCaller) {
                if (caller.state != button.location) continue;
                // The box of an action caller is a plain field, so just the button's side of the
                // comparison changes with the language.
                EXPECT_LE(overlap(box, caller.box), overlap(english, caller.box)) << caller.tag;
            }
        }
    }
}

TEST(Bio, ATranslatedHintStaysOnTheScreen) {
    Harness h;
    h.m.game.lang = "de";
    h.m.hint.createHint("SCRAP", 50, at({1130, 200}));
    // The position is read back from the hint and not taken from the call, so a hint that was
    // moved left to make room is measured where it really stands.
    const double right = h.m.hint.allHints.back()->x + h.m.text.calculatorW("SCHROTT");
    EXPECT_LE(right, win_w);
}

TEST(Bio, EveryBioFitsBetweenThePortraitAndTheName) {
    Harness h;
    // The second number is the line length for wrapping, and it differs between the two languages.
    for (const auto& [lang, wrap] : {std::pair{"eng", 34}, {"ua", 60}}) {
        for (const CharacterName name : CharacterName::all()) {
            const std::string_view bio = Bio::getByName(name, lang);
            const std::string page = wrapText(bio, wrap);
            SCOPED_TRACE(page);
            // Characters are counted, not bytes. A Cyrillic letter takes two bytes in UTF-8, so
            // the size in bytes would put a Ukrainian bio of 200 letters far above 250.
            EXPECT_THAT(utf8Length(bio), testing::AllOf(testing::Ge(150), testing::Le(250)));
            EXPECT_TRUE(h.m.text.font(Face::ukr).hasGlyphs(bio));
            EXPECT_LE(402 + h.m.text.calculatorW(page, Face::ukr), win_w);
            // The text starts at y = 216 and must end 20 px above 564, which leaves 328 px for the
            // wrapped page.
            EXPECT_LE(216 + h.m.text.calculatorH(page, Face::ukr) + 20, 564);
        }
    }
}

}  // namespace k7
