#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace k7 {

/// A number as the player sees it: at most 14 significant digits, and no point when it is whole.
std::string num(double value);
/// A decimal numeral with an optional sign, fraction and exponent, with blanks around it or not. Always finite.
std::optional<double> parseNumber(std::string_view text);
/// The text with every `{name}` in it replaced by the value.
std::string withFigure(std::string_view text, std::string_view name, std::string_view value);

inline constexpr std::string_view blanks = " \t\r\n\f\v";

/// Without the blanks at either end.
std::string_view trimmed(std::string_view text);
/// These two know ASCII only, whatever the locale.
bool isLetterOrDigit(char c);
std::string lowerCase(std::string_view text);

std::string hexEncode(std::string_view bytes);
std::optional<std::string> hexDecode(std::string_view digits);

inline constexpr char32_t replacementMark = 0xfffd;

/// Takes the first character off a text that is not empty; a bad byte gives `replacementMark`.
char32_t utf8Take(std::string_view& text);
/// The number of characters in a UTF-8 text; a bad byte counts as one.
std::size_t utf8Length(std::string_view text);
/// The first `count` characters.
std::string_view utf8Prefix(std::string_view text, std::size_t count);
/// The longest start of at most `bytes` bytes that splits no character.
std::string_view utf8Fit(std::string_view text, std::size_t bytes);
void utf8PopBack(std::string& text);
/// The text with every control character that a terminal may act on, and every bad byte, written out as an escape:
/// `\x1b`, `\u009b`. A tab stays.
std::string printable(std::string_view text);

}  // namespace k7
