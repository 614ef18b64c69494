/*
 * Checks the choice of three markers that interrupts the fight, and what single markers do. pick()
 * overwrites the middle tag of a fresh offer, so a test gets the marker it wants, then clicks it
 * and waits for the drop to end.
 */
#include <set>

#include "support/arena.hpp"

namespace k7 {
namespace {

void pick(Arena& h, MarkerTag tag) {
    h.m.marker.initThree();
    h.m.marker.pool[1].tag = tag;
    h.step();
    h.click(h.m.marker.pool[1].box.centre());
    // A second click during the drop picks nothing.
    h.click(h.m.marker.pool[0].box.centre());
    EXPECT_NEAR(h.waitUntil([&] { return !h.m.marker.isOffering(); }), 1, 0.05);
    EXPECT_EQ(h.m.marker.pickedMarkers.back(), tag);
}

}  // namespace

TEST(Markers, HoldTheFightBeforeEveryFifthEnemy) {
    Arena h("ctf");
    h.meet(4, false);
    EXPECT_FALSE(h.m.marker.isOffering());
    h.meet(5, false);
    ASSERT_EQ(h.m.marker.pool.size(), 3u);
    h.strike();
    EXPECT_FALSE(h.m.game.timeHold);

    pick(h, "default");
    EXPECT_TRUE(h.isMyTurn());
    EXPECT_EQ(h.m.player.minDamage, 6);
    EXPECT_EQ(h.m.player.maxDamage, 10);
    EXPECT_EQ(h.m.marker.pickedMarkers.back()->described(), "+5 to damage") << "as the stats card says";

    h.meet(10, true);
    h.toughen();
    EXPECT_FALSE(h.m.marker.isOffering());
    // The first strike comes before the offer: 1 second of warning and 3 until the turn would
    // return.
    EXPECT_NEAR(h.waitUntil([&] { return h.m.marker.isOffering(); }), 4, 0.05);
}

TEST(Markers, FallEitherWay) {
    using Healths = std::set<std::pair<double, double>>;
    // Each pair is the player's and the foe's health after one outcome. Pure halves one side, 51
    // to 26 or 301 to 151. Diamond adds about half of the total, 50 of 101 or 200 of 401, which
    // takes the foe past its own total.
    const std::pair<MarkerTag, Healths> cases[] = {
        {"pure", {{26, 301}, {51, 151}}},
        {"diamond", {{101, 301}, {51, 501}}},
        // The backpack turns the avatar's death into 1 health.
        {"ruby", {{1, 301}, {51, 0}}},
    };
    for (const auto& [tag, expected] : cases) {
        Arena h;
        Healths seen;
        for (int round = 0; round < 12; ++round) {
            h.meet(2, false);
            h.hold("backpack");
            h.m.player.health = 51;
            h.m.player.totalHealth = 101;
            h.foe().health = 301;
            h.foe().totalHealth = 401;
            pick(h, tag);
            EXPECT_TRUE(tag != "pure" || h.shows("-50%"));
            seen.insert({h.m.player.health, h.foe().health});
            h.m.player.health = 1000;
            h.waitForTurn();
            h.wait(0.5);
        }
        EXPECT_EQ(seen, expected) << tag.view();
    }
}

TEST(Markers, GreenAndLimyActWithEachTurn) {
    Arena h;
    h.m.player.health = 50;
    pick(h, "green");
    pick(h, "limy");
    h.m.buffs.buffActivate();
    const double change = h.m.player.health - 50;
    // The heart buff tells which way green fell: with it health rises by at least 5, without it
    // health drops by at least 5.
    EXPECT_GE(h.m.buffs.isContainBuffByTag("heart") ? change : -change, 5);
    EXPECT_EQ(h.m.item.allItems.size(), 2u);
}

TEST(Markers, PickedDuringTheFinalEntranceDoNotCutItShort) {
    Arena h("ctf");
    h.meet(50);
    pick(h, "default");
    // The drop took about 1 second, and 1 + 13.5 is the same 14.5 as the entrance without a
    // marker, 4 + 10.5.
    EXPECT_NEAR(h.waitForTurn(), 13.5, 0.05);
}

}  // namespace k7
