#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "platform/detail/patternCost.hpp"

// Lua matches by backtracking, which cannot be interrupted and can take years. So what the matcher will do is worked
// out beforehand, from the pattern's last item back to its first: for every place of the subject, where matching from
// there ends, if it does, and how many steps it takes to find that out. Both depend only on the place and the item, as
// long as the pattern does not refer back to a capture, so each item takes one pass over the subject, and the steps
// are those that the matcher takes, however many ways they would be reached by. For a pattern that refers back, the
// ways in which the matcher could get to each place are counted instead, and wherever that is simpler, too many.

namespace k7 {
namespace {

/// Steps stop being counted here: matching that takes this many from one place is more than any count allows.
constexpr std::uint32_t endless = std::numeric_limits<std::uint32_t>::max();
/// What is charged for that: far more than any count, and still little enough to count other calls after it.
constexpr double beyondAnyCount = 1e18;
/// Besides the matcher's steps, each try from a place is a step of the library function's own, and each match that
/// gmatch or gsub hands on, with its captures, ten.
constexpr double stepsPerTry = 1, stepsPerMatch = 10;
/// The end of a match that fails.
constexpr std::uint32_t fails = std::numeric_limits<std::uint32_t>::max();

std::uint32_t plus(std::uint64_t a, std::uint64_t b) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(a + b, endless));
}

/// Whether the character is of the class that the letter after '%' names, as the matcher tells it.
bool isOfClass(unsigned char c, unsigned char letter) {
    int holds = 0;
    switch (std::tolower(letter)) {
        case 'a':
            holds = std::isalpha(c);
            break;
        case 'c':
            holds = std::iscntrl(c);
            break;
        case 'd':
            holds = std::isdigit(c);
            break;
        case 'g':
            holds = std::isgraph(c);
            break;
        case 'l':
            holds = std::islower(c);
            break;
        case 'p':
            holds = std::ispunct(c);
            break;
        case 's':
            holds = std::isspace(c);
            break;
        case 'u':
            holds = std::isupper(c);
            break;
        case 'w':
            holds = std::isalnum(c);
            break;
        case 'x':
            holds = std::isxdigit(c);
            break;
        case 'z':
            holds = c == 0;
            break;
        default:
            return letter == c;
    }
    return std::islower(letter) ? holds != 0 : holds == 0;
}

/// Whether the character is in the set, given with its brackets, read as the matcher reads it.
bool isInSet(unsigned char c, std::string_view set) {
    const std::size_t close = set.size() - 1;
    std::size_t at = 0;
    const bool isNegated = set[1] == '^';
    if (isNegated) ++at;
    while (++at < close) {
        const auto here = static_cast<unsigned char>(set[at]);
        if (here == '%') {
            if (isOfClass(c, static_cast<unsigned char>(set[++at]))) return !isNegated;
        } else if (set[at + 1] == '-' && at + 2 < close) {
            at += 2;
            if (here <= c && c <= static_cast<unsigned char>(set[at])) return !isNegated;
        } else if (here == c) {
            return !isNegated;
        }
    }
    return isNegated;
}

struct Item {
    /// A capture's bracket; the '$' that ends the pattern; a balanced pair; a frontier; a reference back to a capture;
    /// a class that takes one character; and what the matcher stops at with an error, which ends the matching there.
    enum Kind { bracket, end, balanced, frontier, reference, single, malformed } kind;
    /// The class or the set, the pair, or the item as written.
    std::string_view text;
    /// One of "?*+-", or none.
    char repeat = 0;

    /// Reading the item, each time matching arrives at it.
    std::uint64_t arriving() const { return 1 + text.size(); }
    /// Trying it on one character.
    std::uint64_t testing() const { return text.starts_with('[') ? text.size() : 1; }

    bool takes(unsigned char c) const {
        if (text == ".") return true;
        if (text.starts_with('%')) return isOfClass(c, static_cast<unsigned char>(text[1]));
        if (text.starts_with('[')) return isInSet(c, text);
        return static_cast<unsigned char>(text[0]) == c;
    }
};

/// Where the set that starts the pattern ends, or nothing if it does not.
std::optional<std::size_t> setLength(std::string_view pattern) {
    std::size_t at = pattern.size() > 1 && pattern[1] == '^' ? 2 : 1;
    do {
        if (at >= pattern.size()) return {};
        if (pattern[at++] == '%' && at < pattern.size()) ++at;
    } while (at >= pattern.size() || pattern[at] != ']');
    return at + 1;
}

/// The items of the pattern, as the matcher tells them apart.
std::vector<Item> itemsOf(std::string_view pattern) {
    std::vector<Item> items;
    while (!pattern.empty()) {
        const auto take = [&](std::size_t length) {
            const std::string_view taken = pattern.substr(0, length);
            pattern.remove_prefix(taken.size());
            return taken;
        };
        const char escaped = pattern.size() > 1 && pattern[0] == '%' ? pattern[1] : 0;
        if (pattern[0] == '(' || pattern[0] == ')') {
            items.push_back({Item::bracket, take(pattern.starts_with("()") ? 2 : 1)});
        } else if (pattern == "$") {
            items.push_back({Item::end, take(1)});
        } else if (escaped == 'b') {
            items.push_back(pattern.size() < 4 ? Item{Item::malformed, take(pattern.size())}
                                               : Item{Item::balanced, take(4).substr(2)});
        } else if (escaped == 'f') {
            const auto length = pattern.substr(2).starts_with('[') ? setLength(pattern.substr(2)) : std::nullopt;
            items.push_back(length ? Item{Item::frontier, take(2 + *length).substr(2)}
                                   : Item{Item::malformed, take(pattern.size())});
        } else if (escaped >= '0' && escaped <= '9') {
            items.push_back({Item::reference, take(2)});
        } else {
            const std::optional<std::size_t> length = pattern[0] == '['   ? setLength(pattern)
                                                      : pattern[0] == '%' ? 2
                                                                          : 1;
            if (!length || *length > pattern.size()) {
                items.push_back({Item::malformed, take(pattern.size())});
                continue;
            }
            Item item{Item::single, take(*length)};
            if (!pattern.empty() && std::string_view("?*+-").find(pattern[0]) != std::string_view::npos) {
                item.repeat = take(1)[0];
            }
            items.push_back(item);
        }
    }
    return items;
}

/// For matching from every place of the subject on from one item: where it ends, and in how many steps.
struct Outcomes {
    std::vector<std::uint32_t> ends, steps;
};

/// Where each balanced pair that opens at a place closes, one past its last character, or `fails`.
std::vector<std::uint32_t> closings(std::string_view subject, char open, char close) {
    std::vector<std::uint32_t> closes(subject.size(), fails);
    if (open == close) {
        std::uint32_t next = fails;
        for (std::size_t at = subject.size(); at-- > 0;) {
            if (subject[at] == open) {
                closes[at] = next;
                next = static_cast<std::uint32_t>(at + 1);
            }
        }
        return closes;
    }
    // The pairs still open, each pointing at the one opened before it.
    std::uint32_t innermost = fails;
    for (std::size_t at = 0; at < subject.size(); ++at) {
        if (subject[at] == close && innermost != fails) {
            innermost = std::exchange(closes[innermost], static_cast<std::uint32_t>(at + 1));
        } else if (subject[at] == open) {
            closes[at] = std::exchange(innermost, static_cast<std::uint32_t>(at));
        }
    }
    while (innermost != fails) innermost = std::exchange(closes[innermost], fails);
    return closes;
}

/// What a class or a set says of each character: asked once for each where the subject is longer than the table, as
/// reading a set at every place would take longer than the steps that are booked for working out the cost.
class Classes {
public:
    template <typename Test>
    Classes(std::size_t places, const Test& test) : isTabled_(places > characters) {
        if (!isTabled_) return;
        for (std::size_t c = 0; c < characters; ++c) table_[c] = test(static_cast<unsigned char>(c));
    }
    template <typename Test>
    bool operator()(unsigned char c, const Test& test) const {
        return isTabled_ ? table_[c] : test(c);
    }

private:
    static constexpr std::size_t characters = 256;
    std::array<bool, characters> table_{};
    bool isTabled_;
};

/// Turns the outcomes from the next item into those from this one.
void stepBack(const Item& item, std::string_view subject, Outcomes& from) {
    std::vector<std::uint32_t>&ends = from.ends, &steps = from.steps;
    const std::size_t size = subject.size();
    const std::uint64_t arriving = item.arriving();
    switch (item.kind) {
        case Item::bracket:
            for (std::uint32_t& step : steps) step = plus(step, arriving);
            return;
        case Item::end:
        case Item::malformed:
            for (std::size_t at = 0; at <= size; ++at) {
                ends[at] = item.kind == Item::end && at == size ? static_cast<std::uint32_t>(at) : fails;
                steps[at] = plus(arriving, 0);
            }
            return;
        case Item::frontier: {
            const auto test = [&](unsigned char c) { return isInSet(c, item.text); };
            const Classes inSet(size, test);
            for (std::size_t at = 0; at <= size; ++at) {
                const auto before = static_cast<unsigned char>(at > 0 ? subject[at - 1] : 0);
                const auto here = static_cast<unsigned char>(at < size ? subject[at] : 0);
                const std::uint64_t tried = arriving + 2 * item.text.size();
                if (!inSet(before, test) && inSet(here, test)) {
                    steps[at] = plus(tried, steps[at]);
                } else {
                    ends[at] = fails;
                    steps[at] = plus(tried, 0);
                }
            }
            return;
        }
        case Item::balanced: {
            const std::vector<std::uint32_t> closes = closings(subject, item.text[0], item.text[1]);
            // A pair leads on to a later place, whose outcome is still that from the next item.
            for (std::size_t at = 0; at <= size; ++at) {
                if (at == size || subject[at] != item.text[0]) {
                    ends[at] = fails;
                    steps[at] = plus(arriving, 1);
                } else if (const std::uint32_t close = closes[at]; close == fails) {
                    ends[at] = fails;
                    steps[at] = plus(arriving, size - at);
                } else {
                    ends[at] = ends[close];
                    steps[at] = plus(arriving + (close - at), steps[close]);
                }
            }
            return;
        }
        case Item::reference:
        case Item::single:
            break;
    }

    const std::uint64_t testing = item.testing(), first = arriving + testing;
    const auto test = [&](unsigned char c) { return item.takes(c); };
    const Classes isTaken(size, test);
    // The outcome from the next item at the place after this one.
    std::uint32_t afterEnd = fails, afterSteps = 0;
    // Of the run of places from here on that the class takes, and the place after it, which it does not take: where
    // it ends, the steps from the next item at all its places from here on, and the last place among them from which
    // the next item matches, with its end and the steps from there on.
    std::size_t runEnd = size;
    std::uint32_t runSteps = 0, lastEnd = fails, lastSteps = 0;
    // The same for a shortest repeat: where it ends and how many steps it takes from here.
    std::uint32_t shortestEnd = fails, shortestSteps = 0;
    const bool isLongest = item.repeat == '*' || item.repeat == '+';
    for (std::size_t at = size + 1; at-- > 0;) {
        const std::uint32_t nextEnd = ends[at], nextSteps = steps[at];
        const bool matches = nextEnd != fails;
        const bool takes = at < size && isTaken(static_cast<unsigned char>(subject[at]), test);
        const auto longest = [&](std::size_t from) {
            ends[at] = lastEnd;
            steps[at] = plus(first + testing * (runEnd - from + 1), lastEnd != fails ? lastSteps : runSteps);
        };
        // One or more: the first is taken, and the rest are tried from the next place, before this one joins the run.
        if (item.repeat == '+' && takes) longest(at + 1);
        if (isLongest && !takes) {
            runEnd = at;
            runSteps = nextSteps;
            lastEnd = nextEnd;
            lastSteps = nextSteps;
        } else if (isLongest) {
            runSteps = plus(runSteps, nextSteps);
            if (lastEnd == fails && matches) {
                lastEnd = nextEnd;
                lastSteps = runSteps;
            }
        } else if (item.repeat == '-') {
            shortestSteps = plus(nextSteps, matches ? 0 : testing + (takes ? shortestSteps : 0));
            shortestEnd = matches ? nextEnd : takes ? shortestEnd : fails;
        }

        if (!takes) {
            // What may be left out goes on from here; what must be there fails.
            const bool mayLeaveOut = item.repeat != 0 && item.repeat != '+';
            ends[at] = mayLeaveOut ? nextEnd : fails;
            steps[at] = plus(first, mayLeaveOut ? nextSteps : 0);
        } else if (item.repeat == 0) {
            ends[at] = afterEnd;
            steps[at] = plus(first, afterSteps);
        } else if (item.repeat == '?') {
            ends[at] = afterEnd != fails ? afterEnd : nextEnd;
            steps[at] = plus(plus(first, afterSteps), afterEnd != fails ? 0 : nextSteps);
        } else if (item.repeat == '*') {
            longest(at);
        } else if (item.repeat == '-') {
            ends[at] = shortestEnd;
            steps[at] = plus(first, shortestSteps);
        }  // and '+' is done
        afterEnd = nextEnd;
        afterSteps = nextSteps;
    }
}

struct WayItem {
    /// A character takes one; a mark (a capture's bracket, a frontier, the end) none; a stretch (a balanced pair, a
    /// back reference) any number.
    enum Kind { character, mark, stretch } kind;
    Item item;
    bool maySkip = false, mayLoop = false;
};

bool mayTake(const WayItem& way, unsigned char c) {
    return way.kind == WayItem::stretch || way.item.kind != Item::single || way.item.takes(c);
}

/// At most how many steps matching the pattern at every place of the subject can take, counted by the ways in which
/// matching could come to each place.
double boundByWays(std::string_view subject, const std::vector<Item>& items) {
    std::vector<double> ways(subject.size() + 1, 1);
    const auto total = [&] { return std::accumulate(ways.begin(), ways.end(), 0.0); };
    double steps = 0;
    for (const Item& item : items) {
        if (steps >= beyondAnyCount) break;
        WayItem way{WayItem::character, item};
        if (item.kind == Item::bracket || item.kind == Item::end || item.kind == Item::frontier)
            way.kind = WayItem::mark;
        if (item.kind == Item::balanced || item.kind == Item::reference) way = {WayItem::stretch, item, true, true};
        if (item.kind == Item::malformed) way.kind = WayItem::mark;
        if (item.repeat != 0) {
            way.maySkip = item.repeat != '+';
            way.mayLoop = item.repeat != '?';
        }
        const double size = static_cast<double>(item.arriving());
        steps += size * total();
        if (way.kind == WayItem::mark) continue;

        double arriving = 0;
        for (std::size_t at = 0; at < ways.size(); ++at) {
            const double going = ways[at] + (way.mayLoop ? arriving : 0);
            ways[at] = arriving + (way.maySkip ? ways[at] : 0);
            arriving = at < subject.size() && mayTake(way, subject[at]) ? going : 0;
        }
        steps += size * total();
    }
    return steps;
}

}  // namespace

double patternCost(std::string_view subject, std::string_view pattern, PatternSearch search) {
    const std::size_t size = subject.size();
    if (search.start > size) return 0;
    const bool isAnchored = search.knowsAnchor && pattern.starts_with('^');
    if (isAnchored) pattern.remove_prefix(1);
    const std::vector<Item> items = itemsOf(pattern);
    if (size >= fails - 1 ||
        std::ranges::any_of(items, [](const Item& item) { return item.kind == Item::reference; })) {
        // Going on after every match, a place where an empty match ended is tried again.
        return (search.isEvery ? 2 : 1) * boundByWays(subject, items);
    }

    // Matching the empty rest of a pattern takes a step, and ends where it starts.
    Outcomes outcomes{std::vector<std::uint32_t>(size + 1), std::vector<std::uint32_t>(size + 1, 1)};
    std::iota(outcomes.ends.begin(), outcomes.ends.end(), std::uint32_t{0});
    for (auto item = items.rbegin(); item != items.rend(); ++item) stepBack(*item, subject, outcomes);

    // The tries that the library function makes, place by place, as it goes over the subject.
    double steps = 0;
    std::uint32_t lastEnd = fails;
    for (std::size_t at = search.start; at <= size;) {
        if (outcomes.steps[at] == endless) return beyondAnyCount;
        steps += outcomes.steps[at] + stepsPerTry;
        const std::uint32_t end = outcomes.ends[at];
        const bool isNew = end != fails && end != lastEnd;
        if (isNew && search.isEvery) steps += stepsPerMatch;
        if (isAnchored || (isNew && !search.isEvery)) break;
        // An empty match where the last one ended does not count, and the search moves on.
        at = isNew ? (lastEnd = end) : at + 1;
    }
    return steps;
}

}  // namespace k7
