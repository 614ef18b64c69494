/*
 * Tests the coffee minigame, from catching beans through grinding and pouring to the pay at the
 * end. Most tests set the shift's fields directly to reach one rule quickly, then step or click.
 * The last one plays a whole shift with human-like delays and misses, to show that thirteen cups
 * can be reached by clicking alone.
 */
#include "world/coffeeStand.hpp"

#include <algorithm>

#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "support/hand.hpp"
#include "support/harness.hpp"

namespace k7 {
namespace {

using Grinder = CoffeeShift::Grinder;
using testing::Contains;

constexpr Vec2 grinder = CoffeeStand::grinderBox.centre(), pot = CoffeeStand::potBox.centre();

class CoffeeStandTest : public testing::Test {
protected:
    CoffeeStandTest() {
        h.m.roster.currentCharacter = "predator";
        h.show("minicoffee");
    }
    Character& barista() { return h.m.roster.current(); }

    Harness h;
    CoffeeStand& stand = h.m.coffeeStand;
    CoffeeShift& shift = stand.shift;
};

TEST_F(CoffeeStandTest, OneClickCatchesEveryBeanUnderItUpToTen) {
    shift.coffeeScore = 8;
    // Three beans lie under the click but only two fit, as 8 + 2 = 10. The beans at 900 and 620
    // stay in their old order, so index 1 is the one at 620.
    stand.allBeans = {{600, 100, 300}, {900, 100, 300}, {610, 100, 300}, {620, 100, 300}};
    h.click({640, 130});
    EXPECT_EQ(shift.coffeeScore, 10);
    ASSERT_EQ(stand.allBeans.size(), 2u);
    EXPECT_EQ(stand.allBeans[1].x, 620);
}

TEST_F(CoffeeStandTest, ALostBeanCostsFiveSecondsAndACupEarnsTen) {
    stand.allBeans = {{600, 719, 300}, {700, 719, 300}};
    h.step();
    // Two beans fall out in the same step, so 60 - 2 * 5 = 50.
    EXPECT_EQ(shift.time, 50);
    shift.allMugs = {{830, 352}};
    h.step();
    EXPECT_EQ(shift.time, 60);
    EXPECT_EQ(shift.coffeePoints, 1);
}

TEST_F(CoffeeStandTest, ACupNeedsTenBeansAndAFinishedGrind) {
    shift.coffeeScore = 9;
    h.click(grinder);
    EXPECT_EQ(shift.grinder, Grinder::idle);

    shift.coffeeScore = 10;
    h.click(grinder);
    // The grind takes about 2 s: at 1.9 s the pot must give nothing, and 0.2 s later the portion
    // is ready.
    h.wait(1.9);
    h.click(pot);
    EXPECT_TRUE(shift.allMugs.empty());

    h.wait(0.2);
    shift.coffeeScore = 10;
    h.click(grinder);
    EXPECT_EQ(shift.coffeeScore, 10) << "the last portion is still waiting";
    h.click(pot);
    // One portion fills one cup, so the second click on the pot must add none.
    h.click(pot);
    EXPECT_EQ(shift.allMugs.size(), 1u);
}

TEST_F(CoffeeStandTest, WagesAndLootGoByTheCupsServed) {
    struct Row {
        int cups;
        std::size_t bagBefore, bagAfter;
        double feeMultiplier, least, most;
    };
    // With a reward of 20, each cup pays 2 to 5, so 12 cups pay 24 to 60. Three cups pay nothing.
    // The thirteenth adds loot, but only if the bag has room: five things become six, and six stay
    // six.
    const Row rows[] = {{3, 0, 0, 0, 0, 0},    {4, 0, 0, 0, 8, 20},   {4, 0, 0, 9, 100, 200},
                        {12, 0, 0, 0, 24, 60}, {13, 5, 6, 0, 26, 65}, {13, 6, 6, 0, 26, 65}};
    barista().reward = 20;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cups);
        barista().money = 0;
        barista().inventory.assign(row.bagBefore, {"oil", 1});
        h.m.player.feeMultiplier = row.feeMultiplier;
        shift.coffeePoints = row.cups;
        shift.time = 0;
        // This cup is still on its way when the time is up, so it must not be counted.
        shift.allMugs = {{835, 352}};
        h.waitUntil([&] { return shift.isAgain; });

        EXPECT_EQ(shift.coffeePoints, row.cups) << "the last cup came too late";
        EXPECT_THAT(barista().money, testing::AllOf(testing::Ge(row.least), testing::Le(row.most)));
        EXPECT_EQ(barista().inventory.size(), row.bagAfter);
        EXPECT_EQ(shift.showInventory, row.bagAfter > row.bagBefore);
        h.clickButton("again");
    }
}

TEST_F(CoffeeStandTest, TheStandCanBeLeftOnlyAfterThePayoutAndOpensOnANewGame) {
    h.clickButton("back");
    h.waitUntil([&] { return shift.beanGameOver; });
    // Between the end of the shift and the payout, about 3 s, neither button may work.
    h.clickButton("back");
    h.clickButton("again");
    EXPECT_NEAR(h.waitUntil([&] { return shift.isAgain; }), 3, 0.05);
    h.clickButton("back");
    h.waitForScreen("gamemap");

    h.show("minicoffee");
    EXPECT_EQ(shift.time, 60);
    EXPECT_FALSE(shift.beanGameOver);
    EXPECT_THAT(h.hints(), Contains("Go!"));
}

TEST_F(CoffeeStandTest, TheWagesHintDoesNotFollowAQuickLeaverOntoTheMap) {
    shift.coffeePoints = 4;
    shift.time = 0;
    h.waitUntil([&] { return shift.isAgain; });
    ASSERT_THAT(h.hints(), Contains(testing::EndsWith(" to predator")));
    h.clickButton("back");
    h.waitForScreen("gamemap");
    EXPECT_THAT(h.hints(), testing::IsEmpty());
}

TEST_F(CoffeeStandTest, APersonWhoOnlyClicksServesThirteenCups) {
    Random hand(1);
    // Moving the pointer takes 0.4 s. The click then comes a little early or late, and a little off.
    const auto reachFor = [&](Vec2 target) {
        h.wait(0.4 + timingError(hand));
        h.click({target.x + hand.between(-16, 16), target.y + hand.between(-16, 16)});
    };
    while (shift.coffeePoints < 13 && !shift.beanGameOver) {
        const auto seen = std::ranges::find_if(stand.allBeans, [](const CoffeeBean& bean) { return bean.y > 0; });
        // A ready portion keeps, while a lost bean costs time, so beans go before the pot.
        if (shift.canGrind()) {
            reachFor(grinder);
        } else if (seen != stand.allBeans.end()) {
            // Aims where the bean will be after the 0.4 s of reaching: at y = 100 and speed 300,
            // that is 100 + 32 + 120 = 252.
            reachFor({seen->x + 32, seen->y + 32 + 0.4 * seen->speed});
        } else if (shift.grinder == Grinder::ready) {
            reachFor(pot);
        } else {
            h.step();
        }
    }
    EXPECT_EQ(shift.coffeePoints, 13);
    RecordProperty("secondsLeft", shift.time);

    h.waitUntil([&] { return shift.isAgain; });
    // Compares with the save on disk. The one thing in the bag is the loot for thirteen cups.
    const auto again = h.restart();
    EXPECT_EQ(again->m.roster.getLegend("predator").money, barista().money);
    EXPECT_EQ(again->m.roster.getLegend("predator").inventory.size(), 1u);
}

}  // namespace
}  // namespace k7
