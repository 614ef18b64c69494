/*
 * Plays at random from known seeds, also on damaged saves, to find states that the game cannot
 * leave or load. For the damaged ones a good save is written as text once, and in each round
 * mutate() parses it, lets spoil() make up to 60 changes, and writes it back. The seed is put in
 * the trace, so a failing round can be repeated.
 */
#include <limits>

#include "battle/player/roster.hpp"
#include "support/fuzz.hpp"
#include "support/randomPlayer.hpp"
#include "support/saveFile.hpp"

namespace k7 {
namespace {

// The parent is the table that receives the value, so picking it makes a table that contains
// itself.
Value oddValue(Random& random, const TablePtr& parent) {
    const Value values[] = {Value(),
                            true,
                            false,
                            -1,
                            0,
                            0.5,
                            3e9,
                            1e19,
                            -1e300,
                            std::numeric_limits<double>::max(),
                            "",
                            "predator",
                            "oil",
                            "\xff\n\"",
                            Table::make(),
                            Table::make({{1, Table::make()}}),
                            parent};
    return random.pick(values);
}

/// Puts something odd in one place, at a random depth.
void spoil(Random& random, const TablePtr& table, CycleBreaker& cycles) {
    // Watched before it is changed, because the change may close a cycle.
    cycles.watch(table);
    if (table->entries().empty()) return table->append(oddValue(random, table));
    const auto [key, value] = random.pick(table->entries());
    // Goes deeper 85% of the time; otherwise the whole subtable is replaced. The chance to stop at
    // each level also ends a walk round a cycle.
    if (value.table() && random.uniform() < 0.85) return spoil(random, value.table(), cycles);
    table->set(key, oddValue(random, table));
}

std::string mutate(Random& random, const std::string& saveText) {
    const TablePtr table = parseTable(saveText, "datafile");
    CycleBreaker cycles;
    for (int changes = random.integer(1, 60); changes > 0; --changes) spoil(random, table, cycles);
    // After this, with a 20% chance each time, single bytes are overwritten, so the text itself
    // may be broken as well as the values.
    std::string text = serialiseTable(*table, "datafile");
    while (random.uniform() < 0.2) random.pick(text) = static_cast<char>(random.integer(0, 255));
    return text;
}

}  // namespace

TEST(RandomPlay, TheGameCanAlwaysBeLedBackToTheMainMenu) {
    for (int round = 0; round < fuzzRounds(4); ++round) {
        const std::uint64_t seed = firstFuzzSeed() + round;
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeds divisible by 5 play as Android, and those divisible by 8 get no head start. Seed
        // 40 does both.
        Harness earlier({.seed = seed, .os = seed % 5 == 0 ? "Android" : "Linux"});
        if (seed % 8 != 0) RandomPlayer(earlier, seed).giveHeadStart();

        const auto h = earlier.restart();
        RandomPlayer player(*h, seed);
        for (int spell = 0; spell < 4; ++spell) {
            player.play(225);
            h->shot();
            ASSERT_NO_THROW(player.leadHome());
        }
        EXPECT_THAT(h->warned, testing::IsEmpty());
    }
}

TEST(RandomPlay, AMutatedSaveStillPlaysAndSavesAgain) {
    Harness origin;
    RandomPlayer(origin, 1).giveHeadStart();
    const std::string saveText = serialiseTable(*savedTable(origin), "datafile");

    for (int round = 0; round < fuzzRounds(40); ++round) {
        const std::uint64_t seed = firstFuzzSeed() + round;
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        const TempFolder folder;
        const auto h = startOnText(folder, mutate(random, saveText));

        // The spoiled save may hold something odd here, so a character is set; the remainder keeps
        // the index in range.
        h->m.roster.currentCharacter = CharacterName::at(seed % CharacterName::count);
        h->show("upgradeScreen");
        h->clickButton("go");
        RandomPlayer(*h, seed).play(15);
        h->m.data.saveData();
        const TablePtr saved = savedTable(*h);
        ASSERT_TRUE(saved);
        CycleBreaker().watch(saved);
    }
}

}  // namespace k7
