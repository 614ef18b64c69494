/*
 * Pins down the text helpers at their edges: numbers to and from text, placeholder filling, hex
 * and UTF-8. Most tests run a table of inputs and expected results through one function, and the
 * refusals print the text that was wrongly taken.
 */
#include "platform/strings.hpp"

#include <gtest/gtest.h>

#include <array>

namespace k7 {
namespace {

TEST(Strings, NumbersShowWithoutNeedlessDigits) {
    // Fourteen significant digits are kept: 0.1 + 0.2 is a hair above 0.3 and shows as 0.3, while
    // 1e14 needs fifteen and turns to an exponent.
    const std::pair<double, const char*> cases[] = {
        {5, "5"}, {-0.0, "0"}, {0.1 + 0.2, "0.3"}, {99999999999999, "99999999999999"}, {1e14, "1e+14"}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(num(value), shown);
}

TEST(Strings, OnlyFiniteDecimalNumeralsAreNumbers) {
    EXPECT_EQ(parseNumber(" +12.5\r\n"), 12.5);
    EXPECT_EQ(parseNumber("-1e3"), -1000);
    for (const char* text : {"", " ", "+", "+-1", "1 2", "12px", "0x10", "inf", "nan", "1e999"}) {
        EXPECT_FALSE(parseNumber(text)) << text;
    }
}

TEST(Strings, AFigureFillsEveryMarkOfItsNameAndNoOther) {
    // The third case shows that a filled-in value is not searched for marks again.
    const std::array<const char*, 3> cases[] = {
        {"{n} health, {n} damage", "10", "10 health, 10 damage"},
        {"+{n}% {m}", "5", "+5% {m}"},
        {"{n}", "{n}", "{n}"},
        {"no figure {", "1", "no figure {"},
    };
    for (const auto& [text, value, filled] : cases) EXPECT_EQ(withFigure(text, "n", value), filled);
}

TEST(Strings, HexTakesBothCasesAndNothingElse) {
    // The length is given because the text starts with a zero byte, where a plain literal would
    // end.
    EXPECT_EQ(hexEncode(std::string("\0\xff{", 3)), "00ff7b");
    EXPECT_EQ(hexDecode("00Ff7B"), std::string("\0\xff{", 3));
    for (const char* text : {"7", "7g", "-1", " 1"}) EXPECT_FALSE(hexDecode(text)) << text;
}

TEST(Strings, CharactersAreNeverSplit) {
    std::string text = "aї€";
    EXPECT_EQ(utf8Length(text), 3u);
    EXPECT_EQ(utf8Prefix(text, 2), "aї");
    // The limit is in bytes: the characters take 1, 2 and 3, so five bytes hold only the first
    // two.
    EXPECT_EQ(utf8Fit(text, 5), "aї");
    utf8PopBack(text);
    EXPECT_EQ(text, "aї");
    // Cut short, written too long, and half of a surrogate pair: each byte stands for itself.
    for (const std::string_view bad : {"\xe2\x82", "\xc0\x80", "\xed\xa0\x80"}) EXPECT_EQ(utf8Length(bad), bad.size());
}

}  // namespace
}  // namespace k7
