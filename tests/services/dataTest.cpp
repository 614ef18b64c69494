/*
 * Drives saving and loading through whole games. A test starts a Harness, changes values in its
 * modules or plants a save file, and then looks at the table, the raw file or a second game on the
 * same folder. Where several games share a folder, a TempFolder declared before them owns it, so
 * it outlives them. A write may finish after saveData() returns, so restart(), the end of a game
 * or settle() comes before its outcome is judged.
 */
#include <fmt/core.h>

#include <filesystem>

#include "battle/player/mutators.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/scratch.hpp"
#include "support/saveFile.hpp"

namespace k7 {

using testing::Contains;
using testing::HasSubstr;

TEST(Save, TheFirstStartWritesAllFifteenKeys) {
    Harness h;
    const TablePtr saved = savedTable(h);
    std::vector<std::string> keys;
    for (const auto& [key, value] : saved->entries()) keys.push_back(*key.text());

    // The match is exact but for the order, so a key added to or dropped from the save fails here
    // until this list follows.
    EXPECT_THAT(keys, testing::UnorderedElementsAre("isModLoader", "unlockedItems", "allCharacters",
                                                    "totalEnemyCounter", "mutators", "lang", "firstLaunch",
                                                    "allCollectable", "boughtLocations", "trail_title", "playerEquips",
                                                    "hatEquips", "currentHat", "authorizedUsername", "playtime"));
    const auto characters = (*saved)["allCharacters"].list();
    ASSERT_EQ(characters.size(), 8u);
    // list() counts from 0, while indexing a Value as in saved["allCharacters"][1] follows the Lua
    // keys from 1. characters[0] is therefore the entry under key 1.
    EXPECT_EQ(characters[0].table()->entries().size(), 21u);
    EXPECT_EQ(characters[0]["isLocked"], Value(false));
    EXPECT_EQ(characters[7]["isLocked"], Value(true));
    EXPECT_THAT(h.consoleLines(), testing::IsEmpty());
}

TEST(Save, ProgressIsThereAgainAfterARestart) {
    Harness h;
    Character& kibo = h.m.roster.getLegend("kibo");
    kibo.isLocked = false;
    kibo.money = 1234;
    kibo.speedrun = 99;
    kibo.inventory = {{"banana", 140, true}};
    h.m.roster.totalEnemyCounter = 77;
    h.m.mutators.toggle("shocker");
    h.m.game.playtime = 3600;
    h.m.data.saveData();

    // restart() settles the pending write first. The new game reads the folder that h owns, so h
    // has to stay alive beside it.
    const auto again = h.restart();
    const Character& saved = again->m.roster.getLegend("kibo");
    EXPECT_EQ(saved.money, 1234);
    ASSERT_EQ(saved.inventory.size(), 1u);
    EXPECT_EQ(saved.inventory[0].tag, CollectableTag("banana"));
    EXPECT_TRUE(again->m.mutators.isOn("shocker"));

    // Saving the loaded state once more must give the same text. This covers the values without an
    // expectation of their own, such as speedrun 99 and playtime 3600: one lost on loading would
    // be written back differently.
    const auto before = h.platform.saves.read(Data::fileName);
    again->m.data.saveData();
    EXPECT_EQ(again->platform.saves.read(Data::fileName), before);
}

TEST(Save, ASaveHoldsTheValuesOfItsMomentAndTheLastOneIsKept) {
    const TempFolder folder;
    // Held by pointer, so that the test can end this game before the next one opens the folder.
    auto h = std::make_unique<Harness>(HarnessOptions{.saveFolder = folder.path()});
    Character& kibo = h->m.roster.getLegend("kibo");
    // No frame passes between these saves, so a later one may be asked for while an earlier one is
    // still being written. The last, with 3, has to win.
    for (const int money : {1, 2, 3}) {
        kibo.money = money;
        h->m.data.saveData();
    }
    // Set after the last saveData(), so 4 must not reach the file. A save that read the character
    // only while writing would let it through.
    kibo.money = 4;
    // A game that quits waits for its last save.
    h.reset();
    const Harness again(HarnessOptions{.saveFolder = folder.path()});
    EXPECT_EQ(again.m.roster.getLegend("kibo").money, 3);
}

TEST(Save, WhatAnotherVersionWroteIsKept) {
    const TempFolder folder;
    const auto h = startOnText(folder, R"(datafile = {
        ["future"] = { [1] = "x"; }; ["authorizedUsername"] = "me";
        ["allCharacters"] = { [1] = { ["name"] = "predator"; ["cost_oil"] = 7; }; [2] = { ["name"] = "ghost"; ["money"] = 9; }; };
    };)");
    h->m.data.saveData();

    // The text is judged after a load and a save, so a value has to survive both directions.
    const Value saved = savedTable(*h);
    EXPECT_EQ(saved["future"][1], Value("x"));
    EXPECT_EQ(saved["allCharacters"][1]["cost_oil"], Value(7));
    // "ghost" is none of the game's eight characters. It stood second in the file and comes back
    // ninth, behind those eight, with its money untouched.
    EXPECT_EQ(saved["allCharacters"][9]["money"], Value(9));
    // Unlike the unknown keys, the name "me" is not carried over: the key is written back empty.
    EXPECT_EQ(saved["authorizedUsername"], Value(""));
    EXPECT_TRUE(saved["firstLaunch"].isNil());
    h->waitForScreen("mainmenu");
}

TEST(Save, UnusableValuesFallBackAndTheRestLoads) {
    const TempFolder folder;
    const auto h = startOnText(folder, R"(datafile = {
        ["lang"] = 5; ["playtime"] = "long"; ["mutators"] = true; ["totalEnemyCounter"] = 12; ["currentHat"] = "fez";
        ["allCharacters"] = {
            [1] = { ["name"] = "predator"; ["isLocked"] = true; ["hp"] = "much"; ["money"] = 50; ["maxOilCharge"] = 0; };
            [2] = 3;
            [3] = { ["name"] = "drone"; ["inventory"] = {
                [1] = { ["tag"] = "gone"; }; [2] = { ["tag"] = "gone"; }; [3] = { ["tag"] = "oil"; ["cost"] = 8; }; }; };
        };
    };)");

    const Character& predator = h->m.roster.getLegend("predator");
    // A value of the wrong type leaves the default standing: lang was the number 5 and stays
    // "eng".
    EXPECT_EQ(h->m.game.lang, "eng");
    EXPECT_EQ(h->m.roster.totalEnemyCounter, 12);
    EXPECT_EQ(predator.money, 50);
    // Fields fall back one by one: hp was a text and becomes 12, while the money of 50 beside it
    // is taken.
    EXPECT_EQ(predator.hp, 12);
    // The right type is not enough: 0 is a number, yet it is refused here and 5 stands.
    EXPECT_EQ(predator.maxOilCharge, 5);
    EXPECT_FALSE(predator.isLocked);
    // The two entries tagged "gone" are dropped and "oil" stays, so one of three is left. The bare
    // 3 in the list before does not keep "drone" from loading.
    EXPECT_EQ(h->m.roster.getLegend("drone").inventory.size(), 1u);
}

TEST(Save, AGapInAListOrANumberTooLargeToHoldCostsNothingElse) {
    const TempFolder folder;
    const auto h = startOnText(folder, R"(datafile = { ["allCharacters"] = {
        [1] = { ["name"] = "predator"; ["hp"] = 1e999; ["money"] = 50; };
        [8] = { ["name"] = "kibo"; ["money"] = 70; };
    }; };)");
    // 1e999 is beyond the range of a double, whose largest value is about 1.8e308, so hp keeps its
    // default of 12.
    EXPECT_EQ(h->m.roster.getLegend("predator").hp, 12);
    EXPECT_EQ(h->m.roster.getLegend("predator").money, 50);
    // Keys 2 to 7 are absent. Reading the list must not stop at the gap, or kibo under key 8 would
    // be lost.
    EXPECT_EQ(h->m.roster.getLegend("kibo").money, 70);
}

TEST(Save, AnUnreadableFileIsMovedAsideAndNeverOverAnEarlierOne) {
    const TempFolder folder;
    // The order matters, because all cases use one folder: each start finds the files kept by the
    // earlier ones and has to take the next free name, from .bad to .bad4.
    const std::pair<std::string, std::string> cases[] = {
        {"1not hexadecimal", "datafile.lua.bad"},
        {"1" + hexEncode("os.exit()"), "datafile.lua.bad2"},
        {"1", "datafile.lua.bad3"},
        {"", "datafile.lua.bad4"},
    };
    for (const auto& [content, keptAs] : cases) {
        const auto h = startOnFile(folder, content);
        // The kept copy must equal the original byte for byte, even when that is an empty file.
        EXPECT_EQ(h->platform.saves.read(keptAs), content);
        EXPECT_TRUE(savedTable(*h));
        EXPECT_THAT(h->warned, Contains(HasSubstr(keptAs)));
        EXPECT_THAT(h->consoleLines(), Contains("Save file created"));
    }
}

TEST(Save, WhatTheGameWritesTheNextStartReadsAgain) {
    // Each of these loaded, and was once written back larger than a start reads.
    std::string deep;
    // A chain opens one table and 62 more inside it, then closes all 63. The 4000 chains make
    // 252,000 tables from a fairly short text.
    for (int chain = 0; chain < 4000; ++chain) {
        deep += fmt::format("[{}]={{", chain);
        for (int level = 0; level < 62; ++level) deep += "[1]={";
        for (int level = 0; level < 63; ++level) deep += "};";
    }
    // 9 << 20 is 9,437,184 characters, all of them the control character 1.
    const std::string controls = "[\"controls\"]=\"" + std::string(9 << 20, '\1') + "\";";
    for (const std::string& junk : {deep, controls}) {
        const TempFolder folder;
        const auto h = startOnText(
            folder, "datafile={[\"lang\"]=\"pl\";[\"allCharacters\"]={[1]={[\"name\"]=\"kibo\";[\"money\"]=70;};};" +
                        junk + "}");
        EXPECT_EQ(h->m.game.lang, "pl");
        h->m.game.lang = "de";
        h->m.data.saveData();
        // Each() also holds for an empty list, so a save without warnings passes. Only a warning
        // from elsewhere fails.
        EXPECT_THAT(h->warned, testing::Each(testing::StartsWith("Save: ")));

        // The junk is what gives way, wherever it stands in the file.
        const auto again = h->restart();
        EXPECT_EQ(again->m.game.lang, "de");
        EXPECT_EQ(again->m.roster.getLegend("kibo").money, 70);
        // With no .bad file beside it, the rewritten save was read and not moved aside.
        EXPECT_EQ(listFolder(folder.path()), std::vector<std::string>{"datafile.lua"});
    }
}

TEST(Save, ASaveOverTheLimitsEndsWithinThemAndSaysWhatItLeftOut) {
    // Far more entries than are kept, held only a few times over while they are read, with this version's last; and
    // this version's own keys over the limit of texts beside an entry that holds no text, which once never ended.
    std::string many;
    // With "lang" added at the end there are 8n + 1 entries for a limit of n. The 229377 reported
    // below equals 7 * 32768 + 1, which is what remains of them for n = 32768 when n are kept.
    for (std::size_t entry = 1; entry <= 8 * TableLimits::mostEntries; ++entry)
        many += fmt::format("[{}]={{}};", entry);
    // This name alone fills the limit of texts, so together with any other text it goes over. It
    // is the one entry left out, while "lang" stays.
    const std::string longName(TableLimits::mostTextBytes, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {many + "[\"lang\"]=\"pl\";", "Save: 229377 entries left out (too many entries)"},
        {"[\"lang\"]=\"pl\";[\"authorizedUsername\"]=\"" + longName + "\";[1]=0;",
         "Save: 1 entry left out (too much text)"},
    };
    for (const auto& [entries, line] : cases) {
        const TempFolder folder;
        const auto h = startOnText(folder, "datafile={" + entries + "}");
        // In the first case "lang" stands behind all the surplus entries and is still loaded, so
        // what is kept does not depend on the order in the file.
        EXPECT_EQ(h->m.game.lang, "pl");
        EXPECT_EQ(h->m.game.authorizedUsername, "");
        EXPECT_THAT(h->consoleLines(), testing::ElementsAre(line));
    }
}

TEST(Save, AFailedWriteIsReportedAndLeavesTheOldFile) {
    Harness h;
    const auto before = h.platform.saves.read(Data::fileName);
    h.m.game.lang = "pl";
    {
        // The limit lasts as long as this block. settle() has to stay inside it, or the write
        // could run after the limit is lifted and succeed.
        const FileSizeLimit fullDisk(1000);
        h.m.data.saveData();
        h.platform.saves.settle();
    }

    EXPECT_EQ(h.platform.saves.read(Data::fileName), before);
    EXPECT_THAT(h.warned, Contains(HasSubstr("could not be saved")));
    EXPECT_THAT(h.consoleLines(), Contains(HasSubstr("could not be saved")));
}

}  // namespace k7
