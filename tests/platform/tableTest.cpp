#include "platform/table.hpp"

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
    std::string braces = "t = {", links = "t = {", references;
    for (int i = 1; i <= levels; ++i) {
        braces += "[0] = {";
        links += fmt::format("[{}] = {{}};", i);
        references += fmt::format("t[{}][0] = t[{}];", i, i - 1 ? i - 1 : levels + 1);
    }
    for (int i = 1; i <= levels; ++i) braces += "};";
    links += fmt::format("[{}] = {{}};", levels + 1);

    const std::string kept = "[\"kept\"] = 7;}";
    for (const std::string& text : {braces + kept, links + kept + references + fmt::format("t[0] = t[{}]", levels)}) {
        const Value read = parseTable(text, "t");
        ASSERT_EQ(read["kept"].number(), 7);
        EXPECT_EQ(depthOf(read, 0), 64);
        EXPECT_TRUE(parseTable(serialiseTable(*read.table(), "t"), "t"));
    }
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
