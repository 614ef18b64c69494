/*
 * Follows items from the drop through the catch and the row to the throw, and then the collection:
 * saving, descriptions, the locked shapes and the pages that show them. The Items tests put
 * falling items at a spot with nothing else to click, so one click there is a catch. The
 * Collection tests start from a bare harness and open the screens directly. Both read the outcome
 * from hints, sounds and the item module.
 */
#include <algorithm>
#include <array>
#include <map>

#include "abilities/itemFixture.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/player/mutators.hpp"
#include "frame/text.hpp"
#include "platform/table.hpp"
#include "services/data.hpp"
#include "services/hint.hpp"
#include "services/message.hpp"
#include "world/weather.hpp"

namespace k7 {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Items : public ItemFixture {
protected:
    // Goes straight into allItems, past createRandom, so the tag and bonus are certain and a full
    // row does not stop it. Successive drops lie on the same spot, in the order of the calls.
    void drop(ItemTag tag, double bonus = 0) { m.item.allItems.push_back({tag, nowhere.x, nowhere.y, 1, bonus}); }
    // The card of a first catch pauses the game, and nothing can be caught until it has gone.
    void waitForPlay() {
        h.waitUntil([&] { return !m.game.pause; });
    }
    // Clicking a held item brings up its message, whose throw box can be clicked after 1.1
    // seconds. The item leaves the row with a delay, during which removeMutex is set, so the
    // helper returns only once the row is settled.
    void throwHeld(std::size_t index) {
        h.click(m.item.pickedItems.at(index)->box().centre());
        h.wait(1.1);
        h.click(m.message.throwBox().centre());
        h.waitUntil([&] { return !m.item.removeMutex; });
    }
};

TEST_F(Items, AFirstCatchShowsItsCardAndIsRememberedAfterARestart) {
    drop("essence", 3);
    h.click(nowhere);
    EXPECT_THAT(held(), ElementsAre("essence"));
    EXPECT_THAT(m.item.allItems, IsEmpty());
    EXPECT_EQ(player.health, 110);
    EXPECT_EQ(m.item.pickedItems[0]->bonus, 3);
    EXPECT_EQ(m.message.item.bonus, "+3 dmg");
    EXPECT_EQ(m.weather.allWeather.size(), 81u);
    EXPECT_THAT(h.sounds, Contains("success"));

    drop("essence");
    h.click(nowhere);
    EXPECT_EQ(m.item.allItems.size(), 1u) << "nothing is caught behind the card";
    waitForPlay();
    h.click(nowhere);
    EXPECT_FALSE(m.game.pause) << "a known item has no card";
    EXPECT_EQ(m.item.itemCounterPerSession, 2);

    // Saving comes first, since the restarted game knows only what was stored.
    m.data.saveData();
    EXPECT_THAT(h.restart()->m.item.unlockedItems, ElementsAre(ItemTag("essence")));
}

TEST_F(Items, OneClickTakesOnlyTheEarliestAndAFullRowOrACatTakesNone) {
    // Known beforehand, so that catching them shows no card and the clicks that follow are not
    // blocked by a pause.
    m.item.unlockedItems = {"pawn", "orb"};
    // Twelve of the 13 places are taken, which leaves room for one of the two drops.
    give("tag", 12);
    drop("pawn");
    drop("orb");
    m.mutators.toggle("cat");
    h.click(nowhere);
    EXPECT_THAT(h.hints(), Contains("No Items! You're a cat!"));
    m.mutators.toggle("cat");

    h.click(nowhere);
    EXPECT_EQ(held().back(), "pawn");
    // The catch that fills the last place gives no warning; the hint comes with the next click,
    // which finds no room.
    EXPECT_THAT(h.hints(), Not(Contains("13/13")));
    h.click(nowhere);
    EXPECT_THAT(h.hints(), Contains("13/13"));
    m.item.createRandom();
    EXPECT_EQ(m.item.allItems.size(), 1u) << "the orb falls on, and the new drop is lost";

    h.waitUntil([&] { return m.item.allItems.empty(); }, 7.3);
    EXPECT_EQ(held().size(), 13u);
}

TEST_F(Items, DropsFollowTheirRarityAndOneInThirtyFiveIsRare) {
    player.spellDamage = 25;
    constexpr int drops = 20700;
    for (int i = 0; i < drops; ++i) m.item.createRandom();
    const auto& all = m.item.allItems;
    // With 20700 drops about 980 scripts and 20 nolans are expected. The tolerances of 100 and 15
    // are each some three standard deviations, as is the 80 around 591 rare drops below.
    EXPECT_NEAR(std::ranges::count(all, ItemTag("script"), &FallingItem::tag), 980, 100);
    EXPECT_NEAR(std::ranges::count(all, ItemTag("nolan"), &FallingItem::tag), 20, 15);
    // An ordinary drop has a bonus of 0, so whatever is left after counting those is rare.
    EXPECT_NEAR(drops - std::ranges::count(all, 0, &FallingItem::bonus), drops / 35, 80);
    EXPECT_EQ(std::ranges::max(all, {}, &FallingItem::bonus).bonus, 3);
}

TEST_F(Items, AThrownItemTakesATenthButNeverKillsAndTheRowClosesUp) {
    for (const ItemTag tag : {ItemTag("tag"), ItemTag("pawn"), ItemTag("router")}) give(tag);
    enemy().health = 95;
    throwHeld(1);
    // A tenth of 95 is 9.5, which is taken as 10.
    EXPECT_EQ(enemy().health, 85);
    EXPECT_THAT(h.hints(), Contains("-10 HP"));
    EXPECT_THAT(held(), ElementsAre("tag", "router"));
    // The router stood third and has moved up to the second place, 80 pixels right of the first.
    EXPECT_EQ(m.item.pickedItems[1]->box(), (Rect{144, 596, 64, 64}));

    enemy().health = 1;
    throwHeld(0);
    EXPECT_EQ(enemy().health, 1);
    EXPECT_THAT(h.hints(), Contains("Nope"));
}

TEST_F(Items, OnlyOneLeavesAtATimeAndANewRunForgetsIt) {
    give("stronghold", 2);
    m.item.removePickedItemWithoutBullet("stronghold");
    // The first removal is still under way, so this call is ignored: one stronghold stays, and as
    // no bullet flies the enemy keeps its 1000 health.
    m.item.removePickedItem("stronghold");
    h.wait(1);
    EXPECT_EQ(held().size(), 1u);
    EXPECT_EQ(enemy().health, 1000);

    m.item.removePickedItem("stronghold");
    // Starting over must also drop the pending removal, or it would take the stronghold given
    // next.
    m.item.init();
    give("stronghold");
    h.wait(1);
    EXPECT_EQ(held().size(), 1u);
    EXPECT_EQ(enemy().health, 1000);
}

TEST_F(Items, FiveHundredClicksInOneRunWinThePrizeOnce) {
    const auto click = [&](int times) {
        for (int i = 0; i < times; ++i) {
            // Clearing before each click means that the hints returned are those of the last click
            // alone.
            m.hint.removeAll();
            m.item.clickHeld({96, 628});
        }
        return h.hints();
    };
    const auto prizes = [&] { return std::ranges::count(m.spells.allSpells, SpellTag("secretSpell"), &Spell::tag); };
    give("pawn");
    EXPECT_THAT(click(20), Not(Contains("20/100")));
    EXPECT_THAT(click(1), Contains("21/100"));
    EXPECT_THAT(click(79), Contains("Okay, you cool! What about 200?"));

    m.item.init();
    give("pawn");
    // The count began again with init, but the goal of 200 reached before it is kept.
    EXPECT_THAT(click(100), Contains("100/200"));
    click(399);
    EXPECT_EQ(prizes(), 0);
    EXPECT_THAT(click(1), Contains("OMG! Take your prize, champion!"));
    click(200);
    // Two copies of the spell are on the bar after 700 clicks in this run, and the clicks beyond
    // 500 leave no hint.
    EXPECT_EQ(prizes(), 2);
    EXPECT_THAT(m.hint.allHints, IsEmpty());
}

TEST_F(Items, TheShockersFlickerLeavesTheDiceAlone) {
    player.health = player.totalHealth;
    give("shocker");
    // A copy of the generator in its present state. If drawing the frame used up a number, the
    // next draws of the two would differ.
    Random before = m.random;
    h.shot();
    EXPECT_EQ(m.random.uniform(), before.uniform());
}

TEST(Collection, ASaveWithStrangeEntriesGivesEachKnownItemOnce) {
    Harness h;
    const TablePtr list = Table::make();
    // The list holds an unknown tag and a repeated one, and the 7 added below is not even a table.
    // Restoring skips all three and keeps the order of the rest.
    for (const char* tag : {"jar", "anvil", "jar", "c4"}) list->append(Table::make({{"tag", tag}}));
    list->append(7);
    h.m.item.restore(*Table::make({{"unlockedItems", list}}));
    EXPECT_THAT(h.m.item.unlockedItems, ElementsAre(ItemTag("jar"), ItemTag("c4")));
}

TEST(Collection, EveryDescriptionFitsItsLineAndThePanelAndNamesWhatTheItemDoes) {
    // The numbers with which the items play, as their tests find them.
    const std::map<std::string_view, std::string_view> figures{
        {"cactus", "+15% damage"},
        {"essence", "+50 health"},
        {"elixir", "max damage minus 5"},
        {"greenKibo", "every 4 wins"},
        {"yellowKibo", "for 7 turns"},
        {"poisonItem", "hurts for 3-5 turns"},
        {"cake", "heals 9% for 3 turns"},
        {"backpack", "packed with 1 health"},
        {"screwdriver", "for 5-10 turns"},
        {"horseshoe", "+5% basic chance"},
        {"resistors", "+5 max damage"},
        {"magma", "+5 max health"},
        {"orb", "1 damage a second"},
        {"router", "+5 max damage for every enemy"},
        {"cluster", "restores 5% health"},
        {"walkietalkie", "you take 5% less damage"},
        {"jerrycan", "burns 7% of enemy health"},
        {"tag", "costs the enemy 20% of the hit"},
        {"bro", "healing 1 hp"},
        {"blizzard", "heals you 15%"},
    };
    Harness h;
    for (const ItemType& type : itemTypes) {
        const std::string description = type.described();
        SCOPED_TRACE(description);
        const std::string wrapped = wrapText(description, 12);
        EXPECT_THAT(description, Not(IsEmpty()));
        // A brace would mean that a placeholder had been left without its number.
        EXPECT_THAT(description, Not(HasSubstr("{")));
        EXPECT_LE(h.m.text.calculatorW(description, Face::hint), 1200);
        EXPECT_LE(h.m.text.calculatorW(wrapped, Face::hint), 352);
        // Fewer than six line breaks means at most six lines in the panel.
        EXPECT_LT(std::ranges::count(wrapped, '\n'), 6);
        if (figures.contains(type.tag)) {
            EXPECT_THAT(description, HasSubstr(figures.at(type.tag)));
        }
    }
}

TEST(Collection, EveryLockedItemIsOneSolidBlackShape) {
    // Each cell is sampled once an art pixel. Grey there is a half-clear pixel of the picture, cream that cannot reach
    // the cell's edge a hole in the shape, and a second black patch a loose piece.
    constexpr int side = 18;
    // cream must stay first: a value-initialised grid is filled with the enumerator of value 0,
    // and that gives the unsampled border its colour.
    enum Kind : char { cream, ink, grey, seen };
    Harness h;
    h.show("secrets");
    const Screenshot shot = h.shot();
    ASSERT_EQ(shot.width, win_w);
    for (const ItemTag tag : ItemTag::all()) {
        SCOPED_TRACE(tag.view());
        // Cells stand 14 to a row, 80 pixels apart across and 92 down. Index 15 gives column 1 of
        // row 1, so left is 164 and top is 256.
        const int left = 84 + 80 * static_cast<int>(tag.index() % 14),
                  top = 164 + 92 * static_cast<int>(tag.index() / 14);
        std::array<Kind, side * side> grid{};
        for (int y = 1; y < side - 1; ++y) {
            for (int x = 1; x < side - 1; ++x) {
                // An art pixel is 4 screen pixels wide and the sample is taken at its middle: x of
                // 1 reads left + 2 and x of 16 reads left + 62.
                const Color c = shot.at(left + 4 * x - 2, top + 4 * y - 2);
                const auto near = [&](Color o) {
                    return std::abs(c.r - o.r) + std::abs(c.g - o.g) + std::abs(c.b - o.b) < 0.05;
                };
                grid[y * side + x] = near(black) ? ink : near(palette::cream) ? cream : grey;
            }
        }
        // Marks as seen the whole patch of one kind around start. A cell may be pushed several
        // times, but once seen it no longer matches kind and is skipped, so the loop ends.
        const auto fill = [&](int start) {
            const Kind kind = grid[start];
            std::vector<int> todo{start};
            while (!todo.empty()) {
                const int at = todo.back();
                todo.pop_back();
                if (grid[at] != kind) continue;
                grid[at] = seen;
                for (const int next : {at - 1, at + 1, at - side, at + side}) {
                    // The grid is one flat array, so a step sideways could run on into the next
                    // row. From 17, the end of the first row, 18 is refused because it begins the
                    // second.
                    if (next >= 0 && next < side * side && (next % side != 0 || at % side != side - 1) &&
                        (next % side != side - 1 || at % side != 0)) {
                        todo.push_back(next);
                    }
                }
            }
        };
        // The border joins all the cream outside the shape, so one fill from the corner clears it.
        // It has to run before the loop, which takes any cream still left for a hole.
        fill(0);
        int shapes = 0;
        for (int at = 0; at < side * side; ++at) {
            EXPECT_NE(grid[at], grey) << "at " << at % side - 1 << ", " << at / side - 1;
            EXPECT_NE(grid[at], cream) << "a hole at " << at % side - 1 << ", " << at / side - 1;
            if (grid[at] == ink) {
                ++shapes;
                fill(at);
            }
        }
        EXPECT_EQ(shapes, 1);
    }
}

TEST(Collection, ACellTellsOfAFoundItemOnly) {
    Harness h;
    h.m.item.unlockedItems = {"pin", "blizzard"};
    h.show("secrets");
    // The middle of the cell with index 0. The next two clicks hit column 3 of row 1, index 17,
    // and column 2 of row 3, index 44.
    h.click({116, 196});
    EXPECT_THAT(h.hints(), ElementsAre("???"));
    EXPECT_EQ(h.sounds.back(), "type");
    h.click({356, 288});
    EXPECT_THAT(h.hints(), ElementsAre("needles and pins | 11.1%", ItemTag("pin")->described()));
    h.click({276, 472});
    EXPECT_THAT(h.hints(), Contains("blizzard | 21%"));
}

TEST(Collection, TheEncyclopediaStopsAtItsFirstAndLastPage) {
    Harness h;
    h.show("tutorial");
    const auto pagesTurned = [&](std::string_view arrow) {
        h.sounds.clear();
        for (int i = 0; i < 50; ++i) h.clickButton(arrow);
        return std::ranges::count(h.sounds, "perc");
    };
    EXPECT_EQ(pagesTurned("tutorialLeft"), 0);
    // Only a click that turns a page makes the sound, so 44 of the 50 clicks count and there are
    // 45 pages.
    EXPECT_EQ(pagesTurned("tutorialRight"), 44);
    h.clickButton("back");
    EXPECT_EQ(h.screen(), "pausestate");
}

}  // namespace
}  // namespace k7
