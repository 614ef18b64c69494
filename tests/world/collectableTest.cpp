/*
 * Plays with the things on the map: dropping, crafting, taking, storing, eating and saving them. A
 * test puts a tag straight into the hand with carry or drop, clicks a control, and reads the
 * outcome from hands(), thingsOn and the sounds. Because carry overwrites what the hand held, the
 * next step can start without emptying it. The saving tests go through restart or restore and look
 * at what comes out.
 */
#include <set>

#include "platform/table.hpp"
#include "services/data.hpp"
#include "world/mapFixture.hpp"
#include "world/recipes.hpp"

namespace k7 {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

using Things = MapFixture;

TEST_F(Things, EveryRecipeCraftsInEitherOrderAndItsProductCanBeTaken) {
    for (const auto& [item1, item2, product] : allRecipes) {
        for (const auto& [lying, dropped] : {std::pair{item1, item2}, std::pair{item2, item1}}) {
            drop(lying, openCell);
            drop(dropped, openCell);
            // drop clears the sounds before its click, so these two come from the second drop
            // alone.
            EXPECT_THAT(h.sounds, ElementsAre("perc", "mut"));
            m.explorer.moveTo(openCell);
            h.click(control::takeItem);
            EXPECT_EQ(hands(), product.view());
            ASSERT_THAT(thingsOn(m, openCell), IsEmpty());
        }
    }
}

TEST_F(Things, StrangersPileUpAndAProductCraftsOnWithTheRestOfThePile) {
    drop("stick", openCell);
    drop("oil", openCell);
    drop("flower", openCell);
    EXPECT_THAT(thingsOn(m, openCell), ElementsAre("stick", "oil", "flower"));
    // The mineral uses up the stick and the flower, and the ink that results lies after the oil,
    // which took no part.
    drop("mineral", openCell);
    EXPECT_THAT(thingsOn(m, openCell), ElementsAre("oil", "ink"));
}

TEST_F(Things, ADropLandsOnTheSideLastWalkedTo) {
    // This is 256 to the right of the cell's middle, the mirror of where drop stands. One frame of
    // walking left turns the side, so the flag lands 256 to the left.
    m.explorer.moveTo({openCell.x + 64 + 256, openCell.y + 64});
    h.hold("a", Harness::frameTime);
    carry("flag");
    h.click(control::carry);
    EXPECT_THAT(thingsOn(m, openCell), ElementsAre("flag"));
}

TEST_F(Things, WallsAndPeopleRefuseADropInSilence) {
    for (const CollectableTag tag : {CollectableTag("stick"), CollectableTag("crate")}) {
        for (const Vec2 cell : {Vec2{1792, 0}, person("loader").at}) {
            drop(tag, cell);
            EXPECT_EQ(hands(), tag.view());
            EXPECT_THAT(h.sounds, IsEmpty());
        }
    }
}

TEST_F(Things, PeopleAcceptAFlowerAndDoNotSurviveAMassacre) {
    drop("flower", person("loader").at);
    EXPECT_EQ(hands(), "");
    EXPECT_NEAR(heldFor(), 4, 0.02);

    drop("massacre3", person("loader").at);
    EXPECT_EQ(hands(), "");
    EXPECT_TRUE(person("loader").isDead);
    EXPECT_THAT(thingsOn(m, person("loader").at), IsEmpty());
}

TEST_F(Things, TheBagTakesSixAtTheirPricesAndThenNothingCanBeLifted) {
    const auto& bag = m.roster.current().inventory;
    // Even turns carry a mineral and odd ones a necklace, so the six entries are three of each,
    // and the seventh thing, a mineral, stays in the hand.
    for (int i = 0; i < 7; ++i) {
        carry(i % 2 ? CollectableTag("necklace") : CollectableTag("mineral"));
        h.click(control::inv);
    }
    ASSERT_EQ(bag.size(), 6u);
    EXPECT_EQ(hands(), "mineral");
    for (const HeldCollectable& entry : bag) {
        // The middle and half-width of a range: the base price plus 1 to 50, so 6 to 55 for a
        // mineral and 496 to 545 for a necklace.
        EXPECT_NEAR(entry.cost, (entry.tag == "necklace" ? 495 : 5) + 25.5, 24.5);
    }

    // A full bag also keeps empty hands from taking a thing off the ground.
    drop("mineral", openCell);
    m.explorer.moveTo(openCell);
    h.click(control::takeItem);
    EXPECT_EQ(hands(), "");
    m.explorer.equipCollectable("oil");
    EXPECT_THAT(h.hints(), Contains("Inventory is full"));
    EXPECT_EQ(bag.size(), 6u);
}

TEST_F(Things, OnlyFoodIsEaten) {
    for (const auto& [tag, left] : {std::pair{CollectableTag("2bananas"), ""}, {CollectableTag("rubber"), "rubber"}}) {
        carry(tag);
        h.click(control::food);
        EXPECT_EQ(hands(), left);
    }
}

TEST_F(Things, TheLootboxIsKeptWhileTheScreenCannotChange) {
    carry("oil");
    h.click(control::inv);
    h.step();
    carry("box");
    // Pressed right after the click on inv, the control must not use up the box, or the player
    // would lose it without a case opening.
    h.click(control::prize);
    EXPECT_EQ(hands(), "box");

    h.waitForScreen("gamemap");
    h.click(control::prize);
    EXPECT_EQ(hands(), "");
    h.waitUntil([&] { return m.game.gamestate == "opencase"; }, 1);
}

TEST_F(Things, ACrateStoresOneThingAndMovesOnlyWhenEmpty) {
    drop("crate", openCell);
    h.hold("d", 1);
    // Half the avatar's width short of the crate: it starts at 2624 and stops at 2752, where a
    // second at 750 would have taken it to 3374.
    EXPECT_NEAR(m.explorer.explorerX, openCell.x - 64, 2);
    const auto pressCrate = [&] {
        h.wait(0.25);
        h.click(control::action);
    };

    carry("golfballs");
    pressCrate();
    // This press comes without pressCrate's quarter second and must not take the balls back out,
    // nor may the next click lift a full crate.
    h.click(control::action);
    h.click(control::crate);
    EXPECT_EQ(hands(), "");
    EXPECT_EQ(m.actionBox.zoneUnderAvatar()->desc, "golf balls");

    carry("ink");
    pressCrate();
    EXPECT_EQ(hands(), "ink");
    m.explorer.removeCarry();
    pressCrate();
    EXPECT_EQ(hands(), "golfballs");
    EXPECT_EQ(m.actionBox.zoneUnderAvatar()->desc, "empty");

    m.explorer.removeCarry();
    h.click(control::crate);
    EXPECT_EQ(hands(), "crate");
    h.hold("d", 0.2);
    EXPECT_GT(m.explorer.explorerX, openCell.x);
    drop("crate", openCell);
    EXPECT_FALSE(m.actionBox.getActionBoxByTag("crate #1"));
    EXPECT_TRUE(m.actionBox.getActionBoxByTag("crate #2"));
}

TEST_F(Things, ACrateStillAnswersAfterAnotherWaitCutIn) {
    drop("crate", openCell);
    h.hold("d", 1);
    carry("ink");
    h.click(control::action);
    // The talk starts right after the ink was stored, without the quarter second that pressCrate
    // allows. If the crate stayed unusable after that, the last press would leave the hands empty.
    press("loader");
    heldFor();
    m.explorer.moveTo({openCell.x - 64, openCell.y + 64});
    h.click(control::action);
    EXPECT_EQ(hands(), "ink");
}

TEST_F(Things, TheRouterMakesAllButTheSevenRarestKinds) {
    std::set<std::string_view> kinds;
    for (int i = 0; i < 1000; ++i) kinds.insert(m.collectable.getRandomCollectable().view());
    EXPECT_EQ(kinds.size(), 34u);
    EXPECT_FALSE(kinds.contains("box"));

    carry("circuit");
    press("router");
    EXPECT_EQ(hands(), "");
    const std::string good = m.collectable.routerGood->str();
    EXPECT_THAT(thingsOn(m, {6528, 1920}), ElementsAre(good));
    press("bandit");
    EXPECT_THAT(said(), testing::HasSubstr(good));
}

TEST_F(Things, LieWhereTheyWereLeftAfterARestartAndTakenOnesStayGone) {
    // Copied, because taking the thing removes it from the list.
    const Vec2 first = m.collectable.getAllCollectables().front().at;
    m.explorer.moveTo(first);
    h.click(control::takeItem);
    drop("kavrel", openCell);
    m.data.saveData();

    const auto next = h.restart();
    EXPECT_THAT(thingsOn(next->m, openCell), ElementsAre("kavrel"));
    EXPECT_THAT(thingsOn(next->m, first), IsEmpty());
}

TEST_F(Things, ADamagedSaveGivesOnlyItsSoundEntries) {
    const std::size_t fromMap = m.collectable.getAllCollectables().size();
    m.collectable.restore(*Table::make({{"allCollectable", "junk"}}));
    EXPECT_EQ(m.collectable.getAllCollectables().size(), fromMap);

    const auto thing = [](Value tag, Value x) { return Table::make({{"tag", tag}, {"x", x}, {"y", openCell.y}}); };
    // In turn: an unknown tag, an entry that is no table, a text for x, and an x far off the map.
    // Only the fifth is sound, and it replaces all that the map had laid out.
    const TablePtr things = Table::make({{1, thing("unicorn", 128)},
                                         {2, 7},
                                         {3, thing("oil", "far")},
                                         {4, thing("oil", 1e300)},
                                         {5, thing("ink", 2816)}});
    m.collectable.restore(*Table::make({{"allCollectable", things}}));
    EXPECT_EQ(m.collectable.getAllCollectables().size(), 1u);
    EXPECT_THAT(thingsOn(m, openCell), ElementsAre("ink"));
}

}  // namespace
}  // namespace k7
