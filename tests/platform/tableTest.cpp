#include "platform/table.hpp"

#include "platform/files.hpp"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace k7 {
namespace {

int depthOf(Value value, const Value& key) {
    int depth = 0;
    for (; value.table(); value = value[key]) ++depth;
    return depth;
}

TEST(TableText, IsWrittenInTheSaveFormAndReadBack) {
    const TablePtr shared = Table::make({{true, 0.5}});
    const TablePtr root = Table::make({{1, shared}, {"again", shared}, {"empty", Table::make()}, {"say", "\"a\\\n"}});
    const std::string text = serialiseTable(*root, "data");
    EXPECT_EQ(text, R"(data = {
   [1] = {
      [true] = 0.5;
   };
   ["again"] = {}; -- data[1] (self reference)
   ["empty"] = {};
   ["say"] = "\"a\\\
";
};
data["again"] = data[1];
)");
    const Value read = parseTable(text, "data");
    ASSERT_TRUE(read.table());
    EXPECT_EQ(read[1].table(), read["again"].table());
    EXPECT_EQ(serialiseTable(*read.table(), "data"), text);
}

TEST(TableText, AwkwardValuesSurviveTheRoundTrip) {
    const TablePtr inner = Table::make();
    const std::string bytes("\0001\r\t\xff", 5);
    const TablePtr root = Table::make({{"a\nb", inner}, {"c", inner}, {bytes, bytes}, {1, HUGE_VAL}, {2, -1e-7}});
    const Value read = parseTable(serialiseTable(*root, "t"), "t");
    EXPECT_EQ(read[bytes].text(), bytes);
    EXPECT_EQ(read[1].number(), 1e308);
    EXPECT_EQ(read[2].number(), -1e-7);
    EXPECT_EQ(read["c"].table(), read["a\nb"].table());
}

TEST(TableText, TakesLooseSpacingButNothingOutsideTheForm) {
    const Value read = parseTable("t={[ 1 ]=\"\\65\\n\",--note\n[2]=-2e1--note\n;}", "t");
    EXPECT_EQ(read[1].text(), "A\n");
    EXPECT_EQ(read[2].number(), -20);
    for (const char* text : {"", "u = {}", "t = {", "t = {[1] = 1}", "t = {[1] = nil;}", "t = {a = 1;}", "t = {} x",
                             "t = {[1] = \"open;}", "t = {[1] = \"\\256\";}", "t = {[1] = os.exit();}",
                             "t = {[1] = 1;} t[2] = t[1]", "t = {} t[1][1] = t", "t = {} t[1] = t; t"}) {
        EXPECT_FALSE(parseTable(text, "t")) << text;
    }
}

TEST(TableText, EndlessNestingIsCutAndTheRestLoads) {
    constexpr int levels = 20000;
    std::string braces = "t = {";
    for (int i = 1; i <= levels; ++i) braces += "[0] = {";
    for (int i = 1; i <= levels; ++i) braces += "};";

    // Chains of 60 levels, each linked at its bottom to the next, and the last to the first.
    constexpr int chains = TableLimits::mostShared - 1;
    const std::string bottom = [] {
        std::string zeros;
        for (int i = 1; i < 60; ++i) zeros += "[0]";
        return zeros + "[0]";
    }();
    std::string links = "t = {", references = "t[0] = t[1];";
    for (int chain = 1; chain <= chains; ++chain) {
        links += fmt::format("[{}] = {{", chain);
        for (int i = 1; i < 60; ++i) links += "[0] = {";
        for (int i = 0; i < 60; ++i) links += "};";
        references += fmt::format("t[{}]{} = t[{}];", chain, bottom, chain % chains + 1);
    }

    const std::string kept = "[\"kept\"] = 7;}";
    for (const std::string& text : {braces + kept, links + kept + references}) {
        const Value read = parseTable(text, "t");
        ASSERT_EQ(read["kept"].number(), 7);
        EXPECT_EQ(depthOf(read, 0), 64);
        EXPECT_TRUE(parseTable(serialiseTable(*read.table(), "t"), "t"));
    }
}

TEST(TableText, WhateverIsReadIsWrittenBackWithinWhatASaveMayTake) {
    // Long keys and texts of control characters at the deepest levels, and shared places with the longest paths: the
    // text form at its largest. Read compactly, it would once have been written back at many times its size.
    const auto keyOf = [](int number) { return "[\"" + std::string(95, '\1') + fmt::format("{:05}\"]", number); };
    std::string down = "t";
    for (int level = 0; level < 62; ++level) down += keyOf(0);
    std::string text = "t={";
    for (int level = 0; level < 62; ++level) text += keyOf(0) + "={";
    for (int wide = 1; wide <= 20000; ++wide) text += keyOf(wide) + "={[1]=\"" + std::string(90, '\1') + "\";};";
    for (int level = 0; level < 62; ++level) text += "};";
    text += "}";
    for (int shared = 1; shared <= 40; ++shared) text += down + keyOf(shared) + keyOf(0) + "=" + down + ";";

    const TablePtr read = parseTable(text, "t");
    ASSERT_TRUE(read);
    const std::string written = serialiseTable(*read, "t");
    EXPECT_LE(2 * written.size() + 1, largestFile);
    EXPECT_GT(written.size(), largestFile / 4) << "the fixture no longer comes near the limits";

    // What is left out may hold itself, and is freed all the same.
    std::string many;
    for (std::size_t entry = 1; entry <= TableLimits::mostEntries; ++entry) many += fmt::format("[{}]=1;", entry);
    const std::string loop = "t={[1]={[\"kept\"]=7;}; [2]={" + many + "}; [3]={" + many + "};}";
    const TablePtr small = parseTable(loop + " t[2][0]=t[2]; t[3][0]=t[3]", "t");
    ASSERT_TRUE(small);
    EXPECT_EQ(Value(small)[1]["kept"], Value(7));
    CycleBreaker().watch(small);
}

TEST(TableText, ATableThatHoldsItselfIsWrittenBackAndFreed) {
    TablePtr read = parseTable("t = {[1] = {};} t[1][1] = t", "t");
    EXPECT_TRUE(serialiseTable(*read, "t").ends_with("};\nt[1][1] = t;\n"));
    const std::weak_ptr<Table> watch = read;
    CycleBreaker().watch(std::exchange(read, nullptr));
    EXPECT_TRUE(watch.expired());
}

TEST(Table, AListPassesOverGapsAndAppendingFillsTheFirst) {
    const TablePtr table = Table::make({{1, "a"}, {3, "c"}, {5, "e"}, {"name", 1}});
    EXPECT_EQ(Value(table).list().size(), 3u);
    table->append("b");
    EXPECT_EQ(Value(table).list(), (std::vector<Value>{"a", "b", "c", "e"}));
}

}  // namespace
}  // namespace k7
