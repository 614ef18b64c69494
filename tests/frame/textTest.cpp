/*
 * Checks the pure text helpers, wrapText() and the time formats, against fixed results, and then
 * asks the loaded fonts for signs that are common in outside texts.
 */
#include "frame/text.hpp"

#include <gtest/gtest.h>

#include "frame/game.hpp"
#include "frame/timeFormat.hpp"
#include "support/harness.hpp"

namespace k7 {

// A word stays on the line if it ends within the limit; the space after it does not count, so "aa
// bb" fits 5. A word that is too long gets a line break before it, even at the very start. The
// Cyrillic words have 6 bytes each, so they part at 7, though they are 7 characters with the
// space.
TEST(Text, WrapsGreedilyAtANumberOfBytes) {
    const struct {
        std::string_view text;
        std::size_t limit;
        std::string_view wrapped;
    } cases[] = {
        {"aa bb cc", 5, "aa bb \ncc "},
        {"  aa \t\n bb  ", 9, "aa bb "},
        {"toolong a", 4, "\ntoolong \na "},
        {"кіт пес", 7, "кіт \nпес "},
        {"", 5, ""},
    };
    for (const auto& [text, limit, wrapped] : cases) EXPECT_EQ(wrapText(text, limit), wrapped);
}

TEST(Text, TimesReadAsOnAClock) {
    EXPECT_EQ(getSpeedrun(3725), "01:02:05");
    EXPECT_EQ(getTime(3725), "02:05");
    // A negative time is shown as zero.
    EXPECT_EQ(getTime(-4), "00:00");
    EXPECT_EQ(getPlaytime(59), "0 hours");
    // Just under an hour is rounded to 1.0, while a full hour has no decimals.
    EXPECT_EQ(getPlaytime(3599), "1.0 hours");
    EXPECT_EQ(getPlaytime(3600), "1 hours");
    EXPECT_EQ(getPlaytime(5400), "1.5 hours");
}

TEST(Text, EveryFaceThatShowsOthersTextsHasTheCommonSigns) {
    // News, player names and mods' texts come from outside, and these signs are common in them.
    constexpr std::string_view signs[] = {"✓", "✗", "★", "♥", "→", "←", "€", "…", "–",
                                          "—", "“", "”", "«", "»", "°", "±", "×"};
    Harness h;
    const std::pair<std::string_view, Font> faces[] = {{"main", h.m.text.font(Face::main)},
                                                       {"hint", h.m.text.font(Face::hint)},
                                                       {"ukr", h.m.text.font(Face::ukr)},
                                                       {"console", h.m.text.font(Face::console)},
                                                       {"dialogue", h.m.game.dialogManager.style().font}};
    for (const auto& [name, font] : faces) {
        // A face that failed to load ends the test before it is asked for glyphs.
        ASSERT_TRUE(font) << name;
        for (const std::string_view sign : signs) EXPECT_TRUE(font.hasGlyphs(sign)) << name << " lacks " << sign;
    }
}

}  // namespace k7
