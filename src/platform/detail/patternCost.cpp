#include <algorithm>
#include <cctype>
#include <numeric>

#include "platform/detail/sandboxState.hpp"

// Lua matches by backtracking, which cannot be interrupted and can take years. So the ways in which it could get to
// each place of the subject are counted beforehand, item by item. Wherever that is simpler, too many are counted.

namespace k7 {
namespace {

struct Item {
    /// A character takes one; a mark (a capture's bracket, a frontier, the end) none; a stretch (a balanced pair, a
    /// back reference) any number.
    enum Kind { character, mark, stretch } kind;
    std::string_view text;
    bool maySkip = false, mayLoop = false;
};

std::size_t setLength(std::string_view pattern) {
    std::size_t end = pattern.starts_with("[^") ? 2 : 1;
    do {
        end += end < pattern.size() && pattern[end] == '%' ? 2 : 1;
    } while (end < pattern.size() && pattern[end] != ']');
    return end + 1;
}

Item takeItem(std::string_view& pattern) {
    const auto take = [&](std::size_t length) {
        const std::string_view taken = pattern.substr(0, length);
        pattern.remove_prefix(taken.size());
        return taken;
    };
    const char escaped = pattern.size() > 1 && pattern[0] == '%' ? pattern[1] : 0;
    if (pattern[0] == '(' || pattern[0] == ')' || pattern == "$") return {Item::mark, take(1)};
    if (escaped == 'f' && pattern.substr(2).starts_with('['))
        return {Item::mark, take(2 + setLength(pattern.substr(2)))};
    if (escaped == 'b' || (escaped >= '0' && escaped <= '9')) {
        return {Item::stretch, take(escaped == 'b' ? 4 : 2), true, true};
    }

    const std::string_view text = take(pattern[0] == '[' ? setLength(pattern) : pattern[0] == '%' ? 2 : 1);
    if (pattern.substr(0, 1).find_first_of("?*+-") != 0) return {Item::character, text};
    const char repeat = take(1)[0];
    return {Item::character, text, repeat != '+', repeat != '?'};
}

bool mayMatch(const Item& item, unsigned char c) {
    if (item.kind == Item::stretch) return true;
    if (item.text.size() == 1) return item.text[0] == '.' || item.text[0] == static_cast<char>(c);
    if (item.text[0] == '[') return true;
    const unsigned char letter = item.text[1];
    if (!std::isalpha(letter)) return letter == c;
    constexpr std::pair<char, int (*)(int)> classes[] = {{'a', isalpha}, {'d', isdigit}, {'l', islower}, {'p', ispunct},
                                                         {'s', isspace}, {'u', isupper}, {'w', isalnum}};
    for (const auto& [name, holds] : classes) {
        if (std::tolower(letter) == name) return (holds(c) != 0) == (letter == name);
    }
    return true;
}

}  // namespace

double patternCost(std::string_view subject, std::string_view pattern) {
    std::vector<double> ways(subject.size() + 1, 1);
    const auto total = [&] { return std::accumulate(ways.begin(), ways.end(), 0.0); };
    double steps = 0;

    while (!pattern.empty() && steps < 1e18) {
        const Item item = takeItem(pattern);
        const double size = static_cast<double>(item.text.size());
        steps += size * total();
        if (item.kind == Item::mark) continue;

        double arriving = 0;
        for (std::size_t at = 0; at < ways.size(); ++at) {
            const double going = ways[at] + (item.mayLoop ? arriving : 0);
            ways[at] = arriving + (item.maySkip ? ways[at] : 0);
            arriving = at < subject.size() && mayMatch(item, subject[at]) ? going : 0;
        }
        steps += size * total();
    }
    return steps;
}

}  // namespace k7
