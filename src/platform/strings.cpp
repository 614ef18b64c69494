/*
 * Turns numbers, marks, hex digits and UTF-8 into checked or displayable values and back.
 * Malformed input gives an empty optional from the parsers and `replacementMark` from the decoder.
 * The UTF-8 functions rest on `utf8Take`, which shortens the view it is given, so the bytes that a
 * character took follow from the sizes before and after.
 */
#include "platform/strings.hpp"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

namespace k7 {

std::string num(double value) {
    return fmt::format("{:.14g}", value == 0 ? 0.0 : value);  // Never "-0".
}

// The filled part is kept apart and not searched again, so a value that itself holds the mark
// stays as it is and cannot cause an endless loop.
std::string withFigure(std::string_view text, std::string_view name, std::string_view value) {
    const std::string mark = "{" + std::string(name) + "}";
    std::string filled;
    for (std::size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark)) {
        filled.append(text.substr(0, at)).append(value);
        text.remove_prefix(at + mark.size());
    }
    return filled.append(text);
}

std::optional<double> parseNumber(std::string_view text) {
    text = trimmed(text);
    // `from_chars` takes a minus but no plus. A plus before a minus is left in place, so that
    // `+-5` is refused rather than read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A numeral with anything after it, such as `5x`, is refused, and so are `inf` and `nan`,
    // which `from_chars` accepts.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return {};
    return value;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string lowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    }
    return result;
}

std::string hexEncode(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string result;
    result.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        result += digits[byte >> 4];
        result += digits[byte & 15];
    }
    return result;
}

std::optional<std::string> hexDecode(std::string_view digits) {
    if (digits.size() % 2 != 0) return {};
    std::string result;
    result.reserve(digits.size() / 2);
    for (; !digits.empty(); digits.remove_prefix(2)) {
        unsigned char byte = 0;
        if (std::from_chars(digits.data(), digits.data() + 2, byte, 16).ptr != digits.data() + 2) return {};
        result += static_cast<char>(byte);
    }
    return result;
}

char32_t utf8Take(std::string_view& text) {
    const unsigned char lead = text.front();
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    const std::size_t following = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
    // When a character proves bad, only its lead byte has been taken, so the bytes after it are
    // read again as characters of their own.
    if (lead < 0xc0 || lead > 0xf4 || text.size() < following) return replacementMark;
    // The lead keeps its low 5, 4 or 3 bits. For c3 a9, 0xc3 & 0x1f is 3, and 3 << 6 | 0x29 gives
    // 0xe9.
    char32_t code = lead & (0x3f >> following);
    for (const unsigned char byte : text.substr(0, following)) {
        if ((byte & 0xc0) != 0x80) return replacementMark;
        code = code << 6 | (byte & 0x3f);
    }
    // Refuses a code written in more bytes than it needs: c0 80 would give 0, below 0x80.
    constexpr char32_t smallest[] = {0x80, 0x800, 0x10000};
    const bool isSurrogate = code >= 0xd800 && code <= 0xdfff;
    if (code < smallest[following - 1] || code > 0x10ffff || isSurrogate) return replacementMark;
    text.remove_prefix(following);
    return code;
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) utf8Take(text);
    return count;
}

std::string_view utf8Prefix(std::string_view text, std::size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count) utf8Take(rest);
    return text.substr(0, text.size() - rest.size());
}

std::string_view utf8Fit(std::string_view text, std::size_t bytes) {
    std::size_t fitting = 0;
    for (std::string_view rest = text; !rest.empty();) {
        utf8Take(rest);
        // With `aé` and room for 2 bytes, `a` ends at 1 and `é` at 3, so only `a` fits.
        if (text.size() - rest.size() > bytes) break;
        fitting = text.size() - rest.size();
    }
    return text.substr(0, fitting);
}

void utf8PopBack(std::string& text) {
    // One byte less cannot hold the last character whole, so all its bytes go. On an empty text
    // the subtraction would wrap round.
    if (!text.empty()) text.resize(utf8Fit(text, text.size() - 1).size());
}

std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view from = rest;
        const char32_t code = utf8Take(rest);
        const std::string_view bytes = from.substr(0, from.size() - rest.size());
        // A genuine U+FFFD in the text takes three bytes, so a single byte here is a bad one.
        if (code == replacementMark && bytes.size() == 1) {
            shown += fmt::format("\\x{:02x}", static_cast<unsigned char>(bytes[0]));
        } else if ((code < 0x20 && code != '\t') || code == 0x7f) {
            shown += fmt::format("\\x{:02x}", static_cast<unsigned>(code));
        } else if (code >= 0x80 && code < 0xa0) {
            shown += fmt::format("\\u{:04x}", static_cast<unsigned>(code));
        } else {
            shown += bytes;
        }
    }
    return shown;
}

}  // namespace k7
