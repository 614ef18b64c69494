/*
 * Runs small Lua scripts in fresh sandboxes and checks what they can reach, how runaways end and
 * how their work is counted. A script is compiled to a chunk and called; the call yields an error
 * or, when given an argument, an outcome with the error, the instructions spent and whether time
 * ran out. Tests of stopping rely on a limit being hit, while tests of counting raise the limits
 * out of reach and compare totals. Bindings given with define let a script call back into the
 * test, so work on both sides of that border is covered too.
 */
#include "platform/sandbox.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sandboxHooks.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>

namespace k7 {
namespace {

using testing::HasSubstr;

/// The error that the script ends with, or "".
std::string run(Sandbox& sandbox, std::string_view source) {
    // A source that does not compile gives a false chunk, so its syntax error is returned instead.
    // An empty result therefore means that the script both compiled and ran to its end.
    const auto [chunk, syntaxError] = sandbox.compile(source, "test.lua");
    return chunk ? chunk.call().value_or("") : syntaxError;
}

/// Time is no object here, so only the count of instructions can stop a script.
const SandboxLimits counted{.seconds = 1e6};

TEST(Sandbox, OrdinaryLuaWorks) {
    Sandbox sandbox(counted, 1);
    // The asserts inside the script do the checking, and a failed one comes back as the error
    // text. The first list goes from 1,2,3 to 0,1,2,3,9 and, without its second item, to 0,2,3,9.
    // The text of 100 times six characters is 600 long, and trimming its last space leaves 599.
    EXPECT_EQ(run(sandbox, R"lua(
        local list = {3, 1, 2}
        table.sort(list); table.insert(list, 1, 0); table.insert(list, 9); table.remove(list, 2)
        assert(table.concat(table.move(list, 1, 4, 1, {}), ",") == "0,2,3,9")
        table.sort(list, function(a, b) return a > b end)
        assert(list[1] == 9)

        local key, value = ("speed = 12"):match("^(%w+)%s*=%s*(%d+)$")
        assert(key == "speed" and value == "12")
        local text, words = ("ball, "):rep(100), 0
        for _ in text:gmatch("[^, ]+") do words = words + 1 end
        assert(words == 100 and #text:match("^%s*(.-)%s*$") == 599)
        assert(("a(b)c"):gsub("%b()", "-") == "a-c" and ("a.b"):find(".", 1, true) == 2)

        local Ball = {}
        Ball.__index = Ball
        function Ball:size() return math.floor(7.5) end
        local ball = setmetatable({}, Ball)
        assert(ball:size() == 7 and getmetatable(ball) == Ball and getmetatable(setmetatable(ball, nil)) == nil)
        assert(getmetatable(setmetatable({}, {__metatable = "mine"})) == "mine" and getmetatable("").__index == string)

        assert(select(2, pcall(error, "caught")) == "caught")
        assert(select(2, xpcall(error, string.upper, "caught")) == "CAUGHT")
        assert(select(3, xpcall(math.modf, error, 1.5)) == 0.5)
        for i = 1, 100000 do local garbage = ("x"):rep(20) .. i end
    )lua"),
              "");
}

TEST(Sandbox, NothingInItReachesOutside) {
    Sandbox sandbox(counted, 1);
    // The last name reaches the string library through the metatable of texts, which is a second
    // way to the same function and has to be closed as well.
    for (const std::string name : {"io", "os", "debug", "package", "coroutine", "load", "loadfile", "dofile",
                                   "collectgarbage", "warn", "string.dump", "('').dump"}) {
        EXPECT_EQ(run(sandbox, "assert(" + name + " == nil)"), "") << name;
    }
    // The message shows that require itself exists and answers; a missing global would give an
    // error about calling nil.
    EXPECT_THAT(run(sandbox, "require('os')"), HasSubstr("module 'os' not found"));
    // Escape followed by "Lua" is the mark by which Lua knows precompiled code, which must be
    // refused as it is loaded.
    EXPECT_THAT(run(sandbox, "\x1bLuaT"), HasSubstr("binary chunk"));
}

TEST(Sandbox, EveryRunawayEndsInAnErrorAndTheWorldStillWorks) {
    constexpr const char* tooLong = "runs too long";
    // Each script is paired with a part of the error it must end with; an empty part accepts any
    // error. The cases that set survived try to catch the error with pcall or xpcall and go on.
    // Other cases spend their time inside one library call, such as a backtracking pattern, where
    // a count of Lua instructions alone would see almost nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"while true do end", tooLong},
        {"local function f() return f() end f()", tooLong},
        {"while true do pcall(function() while true do end end) end", tooLong},
        {"pcall(function() while true do end end) survived = true", tooLong},
        {"local function spin() while true do end end xpcall(spin, spin) survived = true", tooLong},
        {"local x <close> = setmetatable({}, {__close = function() while true do end end}) while true do end", tooLong},
        {"setmetatable({}, {__gc = function() while true do end end})", "finalisers"},
        {"setmetatable({}, {__mode = 'k'})", "weak tables"},
        {"('a'):rep(200):find(('a*'):rep(30) .. 'b')", tooLong},
        {"('a'):rep(60):match(('a?'):rep(60) .. ('a'):rep(60))", tooLong},
        {"('a'):rep(5000):gsub('.-.-.-.-b', '')", tooLong},
        {"('a'):rep(200):match('^' .. ('[%a]+'):rep(12) .. '%f[b]')", tooLong},
        {"('a'):rep(200):match(('(%w*)'):rep(9) .. '%1b')", tooLong},
        {"for _ in ('^'):rep(200):gmatch(('^*'):rep(30) .. 'b') do end", tooLong},
        {"('('):rep(1000000):find('%b()')", tooLong},
        {"('a'):rep(4000000):find(('a'):rep(2000000) .. 'b', 1, true)", tooLong},
        {"('a'):rep(100000):gsub('', ('%0'):rep(1000000))", tooLong},
        {"(''):rep(math.maxinteger)", tooLong},
        {"table.move({}, 1, math.maxinteger - 1, 2)", tooLong},
        {"table.insert(setmetatable({}, {__len = function() return 1 << 60 end}), 1, 0)", "__len"},
        {"local t = {} for i = 60, 0, -1 do t[1 << i] = 0 end table.remove(t, 1)", tooLong},
        {"table.sort(setmetatable({}, {__len = function() return 1 << 30 end, __index = rawlen, __newindex = rawlen}))",
         tooLong},
        {"local s = 'x' while true do s = s .. s end", "not enough memory"},
        {"local t = {} while true do t = {t} end", "not enough memory"},
        {"local function f() return 1 + f() end f()", ""},
        {"local function f() ('x'):gsub('.', f) end f()", "stack overflow"},
        {"error(setmetatable({}, {__tostring = function() while true do end end}))", "without a message"},
    };
    for (const auto& [source, message] : cases) {
        // A new sandbox for each case keeps globals and used memory from reaching the next one.
        Sandbox sandbox(counted, 1);
        const std::string error = run(sandbox, source);
        EXPECT_NE(error, "") << source;
        EXPECT_THAT(error, HasSubstr(message)) << source;
        // This runs in the sandbox that has just failed, so it checks two things: the script did
        // not get past its error to set survived, and an ordinary script still works there after a
        // runaway or a full memory.
        EXPECT_EQ(run(sandbox, "assert(not survived)"), "") << source;
    }
}

// Lua marks an object for finalising when its metatable is set, but looks at __mode during
// collection. A check made in setmetatable alone would thus miss a mode added afterwards.
TEST(Sandbox, AMetatableCannotBeGivenAFinaliserOrWeaknessLater) {
    bool hasRun = false;
    {
        Sandbox sandbox(counted, 1);
        sandbox.define("tell", [&](Sandbox::Call&) { hasRun = true; });
        // Only kept holds the inner table, so if the late "v" took effect, the garbage made by the
        // loop would drive a collection that clears kept[1] and the assert would fail.
        EXPECT_EQ(run(sandbox, R"lua(
            local kept = setmetatable({{}}, {})
            getmetatable(kept).__gc, getmetatable(kept).__mode = tell, "v"
            for i = 1, 100000 do local garbage = {} end
            assert(kept[1])
        )lua"),
                  "");
    }
    // Checked after the block because closing a Lua state runs the finalisers still waiting. The
    // flag is declared outside since the binding refers to it until then.
    EXPECT_FALSE(hasRun);
}

TEST(Sandbox, WhatTheLibrariesAndTheComparisonsOfTextsDoIsCountedTheSameEverywhere) {
    // The text is four million characters long, so one copy, comparison or conversion is a few
    // instructions but much work. In the last script u equals s without being the same object,
    // which forces a comparison of their contents.
    const std::string setUp = "local s = ('x'):rep(4000000) local t = {} for i = 1, 5000 do t[i] = s end ";
    for (const std::string work :
         {"while true do local copy = s .. 'y' end", "table.sort(t)", "while true do local copy = s:upper() end",
          "while true do rawequal(s, s .. '') end", "while true do tonumber(s) end",
          "while true do local found = s:find('y', 1, true) end", "while true do local c = s < s end",
          "local u, k = ('x'):rep(4000000), {} k[s] = 1 while true do local c, d = s == u, k[u] end"}) {
        // The far guard is far enough to tell if the count did not stop it.
        double counted[2];
        // Two separate sandboxes run the same script, and the counts must match exactly, which a
        // limit by the clock could not give.
        for (double& instructions : counted) {
            Sandbox sandbox({.seconds = 60}, 1);
            const auto [chunk, syntaxError] = sandbox.compile(setUp + work, "test.lua");
            const auto outcome = chunk.call(1e300);
            EXPECT_THAT(outcome.error.value_or(""), HasSubstr("runs too long")) << work;
            EXPECT_FALSE(outcome.isOutOfTime) << work;
            instructions = outcome.instructions;
        }
        EXPECT_EQ(counted[0], counted[1]) << work;
        // The limits here leave the number of instructions at its default, so lowering that
        // default below five million makes this fail.
        EXPECT_GE(counted[0], 5e6) << work;
    }
}

TEST(Sandbox, WhatALibraryFunctionOrABindingReadsOfWhatItIsHandedIsCounted) {
    const auto unitsOf = [](const std::string& source) {
        // Limits this high are not reached, so the outcome holds the full cost of a script that
        // ends by itself.
        Sandbox sandbox({.instructions = 1e18, .seconds = 1e6}, 1);
        // A text passed as a number is converted once by isNumber and once more by number. For
        // 100000 digits at ten characters to a unit that is 2 * 10000, the 2e4 expected of
        // take(s).
        sandbox.define("take", [](Sandbox::Call& call) { static_cast<void>(call.isNumber(1) && call.number(1) > 0); });
        const auto outcome = sandbox.compile(source, "test.lua").chunk.call(1e300);
        EXPECT_EQ(outcome.error, std::nullopt) << source;
        return outcome.instructions;
    };
    const std::string list = "local t = {} for i = 1, 100000 do t[i] = '' end ";
    const std::string digits = "local s = ('7'):rep(100000) ";
    const struct {
        std::string setUp, work;
        double units;
    } cases[] = {
        {list, "table.concat(t)", 1e5},
        {list, "local n = select('#', table.unpack(t))", 1e5},
        {list, "local function f(...) end f(table.unpack(t))", 1e5},
        {digits, "local n = select('#', s:byte(1, -1))", 1e4},
        {digits, "string.packsize(s:gsub('7', 'x'))", 4e4},
        {digits, "local x = s + 0", 1e4},
        {digits, "local x = math.floor(s)", 1e4},
        {digits, "take(s)", 2e4},
    };
    for (const auto& [setUp, work, units] : cases) {
        // Less what the set-up alone does after its loop.
        EXPECT_GE(unitsOf(setUp + work) - unitsOf(setUp), 0.9 * units) << work;
    }
}

TEST(Sandbox, WhatTheEngineDoesInsideOneInstructionIsCounted) {
    // Its steps are counted as the libraries' are, ten to an instruction.
    constexpr double stepsPerInstruction = 10;
    const auto unitsOf = [](const std::string& source) {
        Sandbox sandbox({.instructions = 1e18, .seconds = 1e6}, 1);
        const auto outcome = sandbox.compile(source, "test.lua").chunk.call(1e300);
        EXPECT_EQ(outcome.error, std::nullopt) << source;
        return outcome.instructions;
    };
    // Lua gives up on an __index or __newindex chain after 2000 links, so 1998 is close to the
    // longest that still ends without an error.
    const std::string chain = "local t = {} for i = 1, 1998 do t = setmetatable({}, {__index = t}) end ";
    const std::string setChain = "local t = {} for i = 1, 1998 do t = setmetatable({}, {__newindex = t}) end ";
    const std::string callChain = "local t = function() end for i = 1, 1000 do t = setmetatable({}, {__call = t}) end ";
    // One key is left of many, wherever the seed put it.
    const std::string sparse =
        "local t = {} for i = 1, 200000 do t[-i] = true end for i = 2, 200000 do t[-i] = nil end ";
    const std::string digits = "local s = ('9'):rep(1000000) ";
    // For the chain of __call, link n moves about n arguments, so 1000 links make 1000 * 1000 / 2
    // = 500000 steps or 50000 units, and with 2 for each link 52000. The two calls of next cover
    // the table between them: one searches up to the remaining key, the other from there to the
    // end.
    const struct {
        std::string setUp, work;
        double units;
    } cases[] = {
        {chain, "local x = t.missing", 2 * 1998},
        {setChain, "t.missing = nil", 2 * 1998},
        // Each link moves the arguments up by one.
        {callChain, "t()", 2 * 1000 + 1000 * 1000 / 2 / stepsPerInstruction},
        {sparse, "for k in pairs(t) do end", (1 << 18) / stepsPerInstruction},
        {sparse, "local k = next(t) k = next(t, k)", (1 << 18) / stepsPerInstruction},
        {digits, "for i = 1, s do break end", 1e6 / stepsPerInstruction},
    };
    for (const auto& [setUp, work, units] : cases) {
        EXPECT_GE(unitsOf(setUp + work) - unitsOf(setUp), 0.9 * units) << work;
    }
}

TEST(Sandbox, TheSameScriptIsCountedTheSameWhateverTheSeed) {
    // Long keys of one length, which a lookup compares with those of its chain, and keys that come and go, whose slots
    // run out sooner or later; both are the seed's.
    const std::string source = R"lua(
        local t, long = {}, ('x'):rep(5000)
        for i = 1000, 1999 do t[long .. i] = i end
        for i = 1, 3000 do local x = t[long .. 'miss'] end
        local c = {} for i = 1, 200000 do c['k' .. i] = true c['k' .. (i - 700)] = nil end
    )lua";
    std::set<double> counts;
    // The sandboxes are all built with the same arguments, so a difference in the counts could
    // come only from the state that Lua sets up for itself.
    for (int start = 0; start < 6; ++start) {
        Sandbox sandbox({.instructions = 1e18, .seconds = 1e6}, 1);
        const auto outcome = sandbox.compile(source, "test.lua").chunk.call(1e300);
        EXPECT_EQ(outcome.error, std::nullopt);
        counts.insert(outcome.instructions);
    }
    // The set holds exact doubles, so a difference of a single unit between two runs would add a
    // second entry.
    EXPECT_EQ(counts.size(), 1u);
}

TEST(Sandbox, NumberKeysChosenToShareABucketAreSpreadOverTheTable) {
    // Hashed by their value alone, as the slot's number modulo one less than the table's size, the integers all share
    // one of 2^18 slots; the floats differ only in bits that are lost when their fraction is scaled to 31 bits.
    constexpr std::uint64_t slots = 1 << 18;
    const auto integer = [](std::uint64_t j) { return luai_mixint(j * (slots - 1)); };
    const auto fraction = [](std::uint64_t j) {
        // The step of 2^-40 fits in a double's 52 fraction bits, so every j gives a distinct key,
        // all of them within 2^-23 of 1.
        const double key = 1 + j * 0x1p-40;
        std::uint64_t bits;
        std::memcpy(&bits, &key, sizeof bits);
        return luai_mixkey(bits);
    };
    for (const auto& hash : {std::function<std::uint64_t(std::uint64_t)>(integer), {fraction}}) {
        std::set<std::uint64_t> buckets;
        // Half as many keys as slots are hashed, and the mask keeps the low 18 bits as the slot. A
        // random spread would fill about 0.39 of 262144, or 103000 slots; the bound of a third,
        // 87381, leaves room for chance but not for clustering.
        for (std::uint64_t j = 1; j <= slots / 2; ++j) buckets.insert(hash(j) & (slots - 1));
        // As a random spread would fill them: 1 - e^-0.5 of them.
        EXPECT_GT(buckets.size(), slots / 3);
    }
}

TEST(Sandbox, EveryWayInIsCountedAgainstWhatIsAllowed) {
    Sandbox sandbox(counted, 1);
    // Compiled before the allowance is set, so that only its call is left to draw on what remains.
    const auto [chunk, syntaxError] = sandbox.compile("survived = true", "test.lua");
    EXPECT_EQ(run(sandbox, "setmetatable(_G, {__index = function() while true do end end})"), "");
    const double before = sandbox.spent();
    sandbox.allow(1e6, 1e300);
    // Looking up a name that is not there runs the endless __index function, so even this plain
    // lookup executes script code. It has to come back empty rather than hang.
    EXPECT_FALSE(sandbox.globalFunction("action"));
    // The lookup must use up the million just allowed, give or take 100, which shows that its work
    // is charged to the same account as a call's.
    EXPECT_NEAR(sandbox.spent() - before, 1e6, 100);
    // Nothing is left for the next call.
    EXPECT_THAT(chunk.call().value_or(""), HasSubstr("runs too long"));
}

TEST(Sandbox, TheScriptsCodeThatABindingRunsIsTheScriptsWorkAndTime) {
    const auto describe = [](Sandbox::Call& call) { call.describe(1); };
    const auto callBack = [](Sandbox::Call& call) { static_cast<void>(call.optionalFunction(1).call()); };
    // Each call of the binding is short, and only all of them together are long.
    const std::string spin = "function() for i = 1, 1e5 do end return '' end";
    // Both bindings run the script's own function: one through __tostring, the other as a callback
    // whose error it throws away. The outer loop must stop all the same.
    const std::pair<Sandbox::Binding, std::string> cases[] = {
        {describe, "local o = setmetatable({}, {__tostring = " + spin + "}) for n = 1, 3000 do through(o) end"},
        {callBack, "for n = 1, 3000 do through(" + spin + ") end"},
    };
    for (const auto& [binding, source] : cases) {
        for (const bool isTimed : {false, true}) {
            // Each round leaves one limit within reach, the clock or the count, and isOutOfTime
            // must name the one that ended the script.
            Sandbox sandbox(isTimed ? SandboxLimits{.instructions = 1e18, .seconds = 0.1} : counted, 1);
            sandbox.define("through", binding);
            const auto outcome = sandbox.compile(source, "test.lua").chunk.call(1e300);
            EXPECT_THAT(outcome.error.value_or(""), HasSubstr("runs too long")) << source;
            EXPECT_EQ(outcome.isOutOfTime, isTimed) << source;
            if (!isTimed) {
                // The outer loop makes only 3000 turns, so a count this high must include the
                // loops of 100000 run inside the binding.
                EXPECT_GE(outcome.instructions, 5e6) << source;
            }
        }
    }
}

TEST(Sandbox, ACallbackSharesItsCallersBudgetAndOutlivesTheSandbox) {
    // Both are declared before the sandbox's block because the function is called, and the binding
    // still adds to calls, after the sandbox is gone.
    Sandbox::Function action;
    int calls = 0;
    {
        Sandbox sandbox(counted, 1);
        // Counts only the callbacks that ended without an error, so one cut short by the shared
        // budget adds nothing.
        sandbox.define("callBack", [&](Sandbox::Call& call) { calls += !call.optionalFunction(1).call(); });
        EXPECT_EQ(run(sandbox, "function action() while true do callBack(function() end) end end"), "");
        action = sandbox.globalFunction("action");
    }
    EXPECT_THAT(action.call().value_or(""), HasSubstr("runs too long"));
    // An empty callback does almost nothing, yet about a thousand of them must use up the budget:
    // entering one has a price of its own. A budget renewed for each callback would not bound
    // their number this way.
    EXPECT_THAT(calls, testing::AllOf(testing::Gt(900), testing::Le(1000)));
}

}  // namespace
}  // namespace k7
