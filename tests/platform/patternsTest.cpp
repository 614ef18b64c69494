/*
 * Checks patternCost, the price put on a Lua pattern match, against a matcher that counts its own
 * steps. A script in a Sandbox makes random subjects and patterns, runs them through the library's
 * find, gsub and gmatch, and hands the results to a C++ callback. There the counting matcher must
 * first find the same matches as the library, which shows that its steps can be relied on, and
 * then patternCost must give exactly those steps. A second test runs whole scripts under a limit:
 * common idioms have to stay cheap, and heavy backtracking has to be stopped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/detail/patternCost.hpp"
#include "platform/sandbox.hpp"
#include "support/fuzz.hpp"

namespace k7 {
namespace {

/// The library's matcher, step for step as it is written, counting what the cost counts: an item read on arrival (one
/// and its length), a class tried on a character (a set's length, else one), the end of the pattern (one), a frontier
/// (its set twice), and the characters that a balanced pair reads.
class Matcher {
public:
    // Only views are kept, so the subject and the pattern must outlive the matcher. The pattern
    // comes without the '^' that anchors it, and it must be well formed, as no malformed item is
    // caught.
    Matcher(std::string_view subject, std::string_view pattern) : s_(subject), p_(pattern) {}

    // Adds up over every call of match, so each separate measurement needs a matcher of its own.
    double steps = 0;

    // Matches the pattern from p on against the subject from s on, and returns where the match
    // ends, or nothing. Items without a choice move s and p on in the loop; where there are
    // several ways to go on, it calls itself for each and takes the first that succeeds.
    std::optional<std::size_t> match(std::size_t s, std::size_t p) {
        for (;;) {
            if (p == p_.size()) {
                steps += 1;
                return s;
            }
            const std::size_t n = s_.size();
            // Captures are not kept, since only the end of a match is compared and the patterns
            // tested have no back-references. A "()" is read as one item of two characters.
            if (p_[p] == '(' || p_[p] == ')') {
                const std::size_t next = p_.substr(p).starts_with("()") ? p + 2 : p + 1;
                steps += 1 + static_cast<double>(next - p);
                return match(s, next);
            }
            // Only as the last character does '$' stand for the end of the subject; anywhere else
            // it falls through and is matched as itself.
            if (p_[p] == '$' && p + 1 == p_.size()) {
                steps += 2;
                return s == n ? std::optional(s) : std::nullopt;
            }
            if (p_.substr(p).starts_with("%b")) {
                steps += 3;
                if (s >= n || s_[s] != p_[p + 2]) {
                    steps += 1;
                    return {};
                }
                std::size_t at = s;
                for (int open = 1; ++at < n;) {
                    // The closing character is tested first, so a pair of equal ones works: %bcc
                    // on "cac" ends at the second c. With %b() on "(a(b))" the count goes 1, 2, 1,
                    // 0, and six characters are charged.
                    if (s_[at] == p_[p + 3] && --open == 0) break;
                    if (s_[at] != p_[p + 3] && s_[at] == p_[p + 2]) ++open;
                }
                steps += static_cast<double>(at < n ? at + 1 - s : n - s);
                if (at >= n) return {};
                s = at + 1;
                p += 4;
                continue;
            }
            if (p_.substr(p).starts_with("%f")) {
                const std::size_t set = p + 2, end = classEnd(set);
                // The set's length counts once for reading it and twice for the two tests, even if
                // the first test already decides: %f[a] costs 1 + 3 * 3 = 10.
                steps += 1 + 3.0 * static_cast<double>(end - set);
                // Before the start and past the end a zero character is taken, so a set such as
                // [^%a] also holds at the borders of the subject.
                const auto before = static_cast<unsigned char>(s > 0 ? s_[s - 1] : 0);
                const auto here = static_cast<unsigned char>(s < n ? s_[s] : 0);
                if (inSet(before, set, end - 1) || !inSet(here, set, end - 1)) return {};
                p = end;
                continue;
            }
            const std::size_t end = classEnd(p);
            steps += 1 + static_cast<double>(end - p);
            const char repeat = end < p_.size() ? p_[end] : 0;
            if (!single(s, p, end)) {
                // With no matching character here, only these three repeats allow the item to be
                // left out, and the match goes on behind the repeat sign.
                if (repeat != '*' && repeat != '?' && repeat != '-') return {};
                p = end + 1;
                continue;
            }
            switch (repeat) {
                case '?':
                    // Taking the character comes first; only if the rest then fails does the loop
                    // go on without it.
                    if (const auto found = match(s + 1, end + 1)) return found;
                    p = end + 1;
                    continue;
                case '+':
                case '*': {
                    // The test above has shown one match, which '+' counts as its first. '*'
                    // starts from none and so tests, and pays for, the same character again.
                    std::size_t more = repeat == '+' ? 1 : 0;
                    while (single(s + more, p, end)) ++more;
                    // Tries the rest after the longest run first and gives back one character at a
                    // time. The lowest count is compared before the decrement, so the unsigned
                    // number never drops below zero.
                    for (;; --more) {
                        if (const auto found = match(s + more, end + 1)) return found;
                        if (more == (repeat == '+' ? 1 : 0)) return {};
                    }
                }
                case '-':
                    // Tries the rest with as few characters as possible and takes one more after
                    // each failure. The first character is tested a second time here, and that
                    // counts too.
                    for (;; ++s) {
                        if (const auto found = match(s, end + 1)) return found;
                        if (!single(s, p, end)) return {};
                    }
                default:
                    ++s;
                    p = end;
            }
        }
    }

private:
    std::size_t classEnd(std::size_t p) const {
        if (p_[p] == '%') return p + 2;
        if (p_[p] != '[') return p + 1;
        if (p_[++p] == '^') ++p;
        // The body runs before the test for ']', so a bracket in first place belongs to the set:
        // in "[]a]" the end is 4, not 2. A character after '%' is skipped, so an escaped bracket
        // does not close the set either.
        do {
            if (p_[p++] == '%') ++p;
        } while (p_[p] != ']');
        return p + 1;
    }

    static bool ofClass(unsigned char c, unsigned char letter) {
        // Each letter is matched by position with the function in the list below, so the two must
        // keep the same order.
        const std::string_view letters = "acdglpsuwx";
        int (*const tests[])(int) = {isalpha, iscntrl, isdigit, isgraph, islower,
                                     ispunct, isspace, isupper, isalnum, isxdigit};
        const std::size_t which = letters.find(static_cast<char>(std::tolower(letter)));
        if (which == std::string_view::npos) return c == letter;
        // A capital letter turns the class round: %A accepts what isalpha rejects.
        return (tests[which](c) != 0) == (std::islower(letter) != 0);
    }

    bool inSet(unsigned char c, std::size_t p, std::size_t close) const {
        const bool isNegated = p_[p + 1] == '^';
        // p starts on the '[' or on the '^' and is moved on before each item is read; close is the
        // place of the last ']'.
        for (p += isNegated ? 1 : 0; ++p < close;) {
            const auto here = static_cast<unsigned char>(p_[p]);
            if (here == '%') {
                if (ofClass(c, static_cast<unsigned char>(p_[++p]))) return !isNegated;
            } else if (p_[p + 1] == '-' && p + 2 < close) {
                // A range needs an end before the closing bracket, so in "[a-]" the '-' is an
                // ordinary character.
                p += 2;
                if (here <= c && c <= static_cast<unsigned char>(p_[p])) return !isNegated;
            } else if (here == c) {
                return !isNegated;
            }
        }
        return isNegated;
    }

    bool single(std::size_t s, std::size_t p, std::size_t end) {
        // Charged before the end of the subject is looked at, because a try that fails there
        // counts as well: 4 for "[ab]", 1 for "%a".
        steps += p_[p] == '[' ? static_cast<double>(end - p) : 1;
        if (s >= s_.size()) return false;
        const auto c = static_cast<unsigned char>(s_[s]);
        if (p_[p] == '.') return true;
        if (p_[p] == '%') return ofClass(c, static_cast<unsigned char>(p_[p + 1]));
        if (p_[p] == '[') return inSet(c, p, end - 1);
        return static_cast<unsigned char>(p_[p]) == c;
    }

    std::string_view s_, p_;
};

// Random patterns over short subjects, matched by the library itself, which the matcher above must agree with.
TEST(Patterns, TheCostIsTheStepsThatTheMatcherTakes) {
    int checked = 0;
    const auto check = [&](Sandbox::Call& call) {
        const std::string subject(call.text(1)), whole(call.text(2));
        const std::string_view pattern = std::string_view(whole).substr(whole.starts_with('^') ? 1 : 0);
        const bool isAnchored = pattern.size() < whole.size();
        const std::string context = "\"" + subject + "\":find(\"" + whole + "\")";
        // From each place alone.
        for (std::size_t start = 0; start <= subject.size(); ++start) {
            // A new matcher for each place, and a '^' in front of the pattern below, so that both
            // sides count one single try. The place after the last character is included, as an
            // empty match can begin there.
            Matcher matcher(subject, pattern);
            matcher.match(start, 0);
            // And a step for the try.
            EXPECT_EQ(patternCost(subject, "^" + std::string(pattern), {.start = start}), matcher.steps + 1)
                << context << " from " << start;
        }
        // Up to the first match, and on to the end as gsub goes.
        Matcher finding(subject, pattern);
        std::optional<std::size_t> found;
        double tries = 0;
        for (std::size_t start = 0; start <= subject.size() && !found; ++start) {
            ++tries;
            // The library counts places from 1, hence start + 1. The steps of the failed places
            // before it stay in the sum.
            if (finding.match(start, 0)) found = start + 1;
            if (isAnchored) break;
        }
        EXPECT_EQ(found, call.has(5) ? std::optional(static_cast<std::size_t>(call.number(5))) : std::nullopt)
            << context;
        EXPECT_EQ(patternCost(subject, whole, {}), finding.steps + tries) << context;
        // On after every match to the end, as gsub goes, and gmatch, which takes a leading '^' as a character; with a
        // step for each try, and ten for each match handed on.
        const auto goOver = [&](std::string_view pattern, bool isAnchored) {
            Matcher matcher(subject, pattern);
            double matches = 0;
            std::optional<std::size_t> lastEnd;
            for (std::size_t at = 0;;) {
                ++matcher.steps;
                const auto end = matcher.match(at, 0);
                // An empty match that ends where the last match ended does not count. For "a*" on
                // "ab" the tries end at 1, 1, 2 and 2, of which the first and the third are
                // matches.
                if (end && end != lastEnd) {
                    ++matches;
                    at = *(lastEnd = end);
                } else if (at < subject.size()) {
                    ++at;
                } else {
                    break;
                }
                if (isAnchored) break;
            }
            return std::pair(matches, matcher.steps + 10 * matches);
        };
        const auto [substitutions, substituting] = goOver(pattern, isAnchored);
        EXPECT_EQ(substitutions, call.number(3)) << context;
        EXPECT_EQ(patternCost(subject, whole, {.isEvery = true}), substituting) << context;
        // The whole pattern is passed, so a leading '^' has to be found in the subject, and no try
        // is the only one.
        const auto [matches, matching] = goOver(whole, false);
        EXPECT_EQ(matches, call.number(4)) << context;
        EXPECT_EQ(patternCost(subject, whole, {.isEvery = true, .knowsAnchor = false}), matching) << context;
        ++checked;
    };
    const int rounds = fuzzRounds(400);
    // The limits are far beyond what the rounds need, so that no match is cut short by the cost
    // under test.
    Sandbox sandbox({.instructions = 1e12, .seconds = 1e6}, static_cast<std::uint64_t>(firstFuzzSeed()));
    sandbox.define("check", check);
    // Patterns are put together from complete items, so each is well formed. The select passes on
    // only the number of substitutions, and find comes last so that a failed search leaves the
    // fifth argument out. Long subjects get at most two items, which keeps the backtracking in
    // bounds.
    const std::string source = R"lua(
        local classes = {"a", "b", ".", "%a", "%A", "%s", "[ab]", "[^a]", "[a-c%(]", "[]a]", "[a-]", "%(", "c", "^"}
        local repeats = {"", "", "*", "+", "-", "?"}
        local function class() return classes[math.random(#classes)] .. repeats[math.random(#repeats)] end
        local others = {"%b()", "%bcc", "%f[a]", "%f[^%a]", "()", "$"}
        for round = 1, )lua" + std::to_string(rounds) +
                               R"lua( do
            local subject, pattern = {}, {math.random(3) == 1 and "^" or ""}
            -- Now and then a subject longer than the characters are many, with fewer items.
            local isLong = math.random(10) == 1
            for i = 1, isLong and 300 or math.random(0, 12) do
                local k = math.random(7)
                subject[i] = ("ab()c^ "):sub(k, k)
            end
            for i = 1, math.random(0, isLong and 2 or 6) do
                local kind = math.random(8)
                pattern[#pattern + 1] = kind == 1 and others[math.random(#others)] or kind == 2 and "(" .. class() .. ")"
                    or class()
            end
            subject, pattern = table.concat(subject), table.concat(pattern)
            local matches = 0
            for _ in subject:gmatch(pattern) do matches = matches + 1 end
            check(subject, pattern, select(2, subject:gsub(pattern, "")), matches, subject:find(pattern))
        end
    )lua";
    const auto [chunk, syntaxError] = sandbox.compile(source, "test.lua");
    ASSERT_EQ(syntaxError, "");
    EXPECT_EQ(chunk.call(), std::nullopt);
    // The expectations sit in the callback, so without this count a script that never called it
    // would pass.
    EXPECT_EQ(checked, rounds);
}

TEST(Patterns, TheUsualIdiomsCostAboutTheirTextsLengthAndBacktrackingStillCostsItsSteps) {
    // Runs a script in a sandbox of its own and returns its error, empty if there was none, and
    // what it spent, so that no run uses up the allowance of another.
    const auto unitsOf = [](const std::string& source) {
        // What a mod's load may do.
        Sandbox sandbox({.instructions = 10e6, .seconds = 1e6}, 1);
        const auto outcome = sandbox.compile(source, "test.lua").chunk.call(1e300);
        return std::pair(outcome.error.value_or(""), outcome.instructions);
    };
    // 10 KB, and twice that.
    const auto text = [](int times) {
        // The phrase is 28 characters long, with the tab as one, and 366 of it make 10248.
        return "local s = ('a word, another;  \\t and more'):rep(" + std::to_string(366 * times) + ") ";
    };
    for (const std::string idiom :
         {"for w in s:gmatch('[^,;]+') do end", "s = s:gsub('[ \\t]+', ' ')", "local trimmed = s:match('^%s*(.-)%s*$')",
          "local words = select(2, s:gsub('%a+', ''))", "local key, value = s:match('(%w+)%s*=%s*(%w+)')"}) {
        double units[2];
        for (const int times : {1, 2}) {
            const auto [error, spent] = unitsOf(text(times) + idiom);
            EXPECT_EQ(error, "") << idiom;
            // Takes off what building the text alone costs, so that only the idiom is compared.
            units[times - 1] = spent - unitsOf(text(times)).second;
        }
        EXPECT_LT(units[0], 0.05 * 10e6) << idiom;
        // Twice the text should cost about twice as much; a quadratic cost would come to four
        // times.
        EXPECT_LT(units[1], 2.2 * units[0]) << idiom;
    }
    const std::string text10k = text(1);
    // Every place before the first match is tried, and a run that fails is tried at each of its lengths.
    for (const std::string backtracking :
         {"local found = ('a'):rep(10000):find('[^,;]+b')", "local found = ('a'):rep(3000):match('.*.*b')",
          "for w in ('a'):rep(10000):gmatch('a-b') do end"}) {
        // Over 10000 letters the runs from every place add up to some 50 million characters, five
        // times the limit of 10 million, before the missing b is given up.
        EXPECT_THAT(unitsOf(text10k + backtracking).first, testing::HasSubstr("runs too long")) << backtracking;
    }
}

}  // namespace
}  // namespace k7
