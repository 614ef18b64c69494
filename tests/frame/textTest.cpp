#include "frame/text.hpp"

#include <gtest/gtest.h>

#include "frame/timeFormat.hpp"

namespace k7 {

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
    EXPECT_EQ(getTime(-4), "00:00");
    EXPECT_EQ(getPlaytime(59), "0 hours");
    EXPECT_EQ(getPlaytime(3599), "1.0 hours");
    EXPECT_EQ(getPlaytime(3600), "1 hours");
    EXPECT_EQ(getPlaytime(5400), "1.5 hours");
}

}  // namespace k7
