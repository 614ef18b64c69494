#include "services/bio.hpp"

#include <set>

#include "abilities/item/itemTypes.hpp"
#include "battle/player/mutators.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "platform/strings.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"
#include "services/localization.hpp"
#include "support/harness.hpp"
#include "world/collectableTypes.hpp"
#include "world/hatTypes.hpp"
#include "world/trailTypes.hpp"

namespace k7 {
namespace {

std::string_view keyOf(const Translation& entry) {
    return entry.key.empty() ? entry.eng : entry.key;
}

/// How far one box would have to move to clear the other.
double overlap(Rect a, Rect b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return std::max(std::min(w, h), 0.0);
}

}  // namespace

TEST(Bio, AMissingTranslationShowsTheEnglish) {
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

TEST(Bio, EveryButtonAndTitleIsTranslated) {
    std::set<std::string_view> known{"gb++style", "kvr++",     "g_kibo",       "y_kibo",       "c4",
                                     "mello",     "massacre3", "cm-4",         "kavrel",       "pelmbrook",
                                     "Monki",     "Kirby",     "Freddy",       "Fender",       "Vostrand 68",
                                     "Stella",    "ctf",       "/kit starter", "-.. .- .-. -."};
    for (const Translation& entry : localization()) known.insert(keyOf(entry));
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
    for (const MutatorCard& card : mutatorPanel) {
        expectKnown(card.title);
        expectKnown(card.text);
    }
}

TEST(Bio, NoTranslatedButtonLeavesTheScreenOrCoversAnother) {
    Harness h;
    const Clickable& clickable = h.m.clickable;
    const auto boxIn = [&](std::string_view lang, const Button& button) {
        h.m.game.lang = lang;
        return clickable.box(button);
    };
    for (const std::string_view lang : allLanguages) {
        for (const Button& button : clickable.allClickable) {
            if (button.text.empty()) continue;
            SCOPED_TRACE(button.text + " on " + button.location.str() + " in " + std::string(lang));
            const Rect box = boxIn(lang, button), english = boxIn("eng", button);
            EXPECT_TRUE(box.x >= 0 && box.x + box.w <= win_w);
            for (const Button& other : clickable.allClickable) {
                if (&other == &button || other.location != button.location) continue;
                EXPECT_LE(overlap(box, boxIn(lang, other)), overlap(english, boxIn("eng", other))) << other.text;
            }
            for (const ActionCaller& caller : clickable.allActionCaller) {
                if (caller.state != button.location) continue;
                EXPECT_LE(overlap(box, caller.box), overlap(english, caller.box)) << caller.tag;
            }
        }
    }
}

TEST(Bio, ATranslatedHintStaysOnTheScreen) {
    Harness h;
    h.m.game.lang = "de";
    h.m.hint.createHint("SCRAP", 50, at({1130, 200}));
    const double right = h.m.hint.allHints.back()->x + h.m.text.calculatorW("SCHROTT");
    EXPECT_LE(right, win_w);
}

TEST(Bio, EveryBioFitsBetweenThePortraitAndTheName) {
    Harness h;
    for (const auto& [lang, wrap] : {std::pair{"eng", 34}, {"ua", 60}}) {
        for (const CharacterName name : CharacterName::all()) {
            const std::string_view bio = Bio::getByName(name, lang);
            const std::string page = wrapText(bio, wrap);
            SCOPED_TRACE(page);
            EXPECT_THAT(utf8Length(bio), testing::AllOf(testing::Ge(150), testing::Le(250)));
            EXPECT_TRUE(h.m.text.font(Face::ukr).hasGlyphs(bio));
            EXPECT_LE(402 + h.m.text.calculatorW(page, Face::ukr), win_w);
            EXPECT_LE(216 + h.m.text.calculatorH(page, Face::ukr) + 20, 564);
        }
    }
}

}  // namespace k7
