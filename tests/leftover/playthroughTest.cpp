/*
 * Plays the arcade game from the menu to its endings by pressing keys, as a player would. The
 * tests walk the map cell by cell with the fixture's keys, and fight() and buy() handle the rooms.
 * Each step relies on where the one before left the gnat and on the progress made, so the walks
 * cannot be reordered. restart() in the middle shows what survives in the save.
 */
#include "cabinet.hpp"

namespace k7::arcade {
namespace {

class ArcadePlaythrough : public Cabinet {
protected:
    /// Enters the fight on this cell and plays it: stays on the left, lines up with the nearest foe, and attacks.
    void fight() {
        press("return");
        // Gives up after 180 seconds of frames without failing, so the caller has to check the
        // progress.
        for (int frames = 0; menu().state != State::map && frames < 60 * 180; ++frames) {
            const auto& bats = menu().vamp.allVamps;
            const auto& bosses = menu().boss1.allBosses1;
            // Takes the first bat in the list that is more than 40 to the right; those nearer or
            // already past are left alone.
            const auto bat = std::ranges::find_if(bats, [&](const Bat& each) { return each.x > player().x + 40; });
            const bool seesBat = bat != bats.end();
            const double y = seesBat ? bat->centre().y : bosses.empty() ? 240 : bosses[0].centre().y;
            const bool isLinedUp = std::abs(y - player().centre().y) < 20;
            steerTo({60, y});
            // Attacks at most once in 20 frames, and only when level with the target.
            if (isLinedUp && frames % 20 == 0) {
                if (seesBat && bat->x < 260) press("return");
                if (!bosses.empty()) press("f");
            }
            frame();
        }
        // A steering key left down would spoil the next walk(), because setKey() sends nothing for
        // a key that is already down.
        letGo();
    }

    // Comes from straight below and goes back down the same way, aiming 32 right of and below the
    // given corner.
    void buy(Vec2 good) {
        flyTo({good.x + 32, 380});
        flyTo({good.x + 32, good.y + 32});
        flyTo({good.x + 32, 380});
    }
};

TEST_F(ArcadePlaythrough, FromTheMenuThroughEveryLocationWithARestartOnTheWay) {
    choose(4);
    type("tumbix");
    press("escape");
    choose(1);
    walk("ddd");
    EXPECT_EQ(player().grid_x, 192) << "the gate behind the first fight is shut";
    fight();
    ASSERT_TRUE(player().progress.lvl1);
    EXPECT_EQ(heard("levelup"), 1);
    walk("ddd");
    fight();
    walk("sss");
    press("return");
    // The tolerance of 0.05 seconds is three frames.
    EXPECT_NEAR(waitFor(State::map), 17, 0.05);

    walk("aaaw");
    press("return");
    ASSERT_EQ(menu().state, State::level4);
    const int purse = player().coins;
    buy({312, 118});
    EXPECT_EQ(player().coins, purse - 15);
    press("p");

    // The new Host shares nothing with the old one but the scratch folder, so the coins, the
    // inventory and the remaining goods must come from the save.
    restart();
    EXPECT_EQ(player().coins, purse - 15);
    ASSERT_EQ(player().inventory.size(), 1u);
    EXPECT_EQ(player().inventory[0].desc, "tank shield");
    EXPECT_EQ(menu().shopItems.allShopItems.size(), 2u);
    choose(1);
    walk("ddddsssaaaw");
    for (const Vec2 good : {Vec2{224, 246}, Vec2{128, 118}}) {
        press("return");
        wait(0.5);
        ASSERT_EQ(menu().state, State::level4) << "the door that one stands in does not throw one out again";
        buy(good);
        flyTo({256, 380});
        // Down through the door in the middle; flyTo() stops by itself once the state is the map
        // again.
        flyTo({256, 600});
        ASSERT_EQ(menu().state, State::map);
    }
    EXPECT_TRUE(menu().audiolib.ost1.isPlaying());

    for (const char* way : {"saa", "ss", "ddd"}) {
        walk(way);
        fight();
    }
    ASSERT_TRUE(player().progress.lvl8);
    EXPECT_FALSE(menu().audiolib.ost1.isPlaying() || menu().audiolib.ost2.isPlaying());
    walk("dd");
    for (const char* key : {"return", "d", "return", "return"}) press(key);
    waitFor(State::map);
    // Three of these were bought in the shop; the fourth was gained after it.
    EXPECT_EQ(player().inventory.size(), 4u);

    walk("aaaaawwdddddwwwaas");
    press("return");
    ASSERT_EQ(menu().state, State::secret);
    // After the first, each leg changes one coordinate only, as flyTo() would otherwise cut the
    // corner diagonally.
    for (const Vec2 turn : {Vec2{160, 544}, {416, 544}, {416, 608}, {928, 608}, {928, 672}}) flyTo(turn);
    EXPECT_TRUE(hasSave());
    wait(5);
    EXPECT_TRUE(platform->hasQuit());
    EXPECT_FALSE(hasSave());
}

TEST_F(ArcadePlaythrough, ThePathOfPeaceEndsAtTheFountain) {
    choose(1);
    // Two short of the threshold, which saves the long walk: one step is not enough, and the two
    // after it are.
    player().alternativeCounter = peaceSteps - 2;
    walk("a");
    press("return");
    EXPECT_EQ(menu().state, State::map);
    walk("da");
    EXPECT_EQ(menu().state, State::peaceMap);
    walk("dd");
    press("return");
    EXPECT_EQ(menu().state, State::peaceMap) << "there are no fights any more";
    walk("aa");
    press("return");
    press("escape");
    EXPECT_NEAR(waitFor(State::peaceMap), 18, 0.05);
    EXPECT_TRUE(menu().audiolib.fountain.isPlaying());

    restart();
    choose(4);
    type("grumblingoatsonthebluehill");
    EXPECT_TRUE(player().eegg);
    press("escape");
    choose(1);
    EXPECT_EQ(menu().state, State::peaceMap);
}

TEST_F(ArcadePlaythrough, ARecordShutsThePathOfPeace) {
    choose(1);
    player().recordScore = 1;
    frame();
    walk("a");
    EXPECT_EQ(player().grid_x, 128);
    // No sound at all has been played, so the refused step is silent too.
    EXPECT_TRUE(sounds.empty());
}

}  // namespace
}  // namespace k7::arcade
