/*
 * Tests what the action control does in the map's zones: giving things, talking, trading, selling
 * locations, running converters and switching screens. Most tests put something in the hands,
 * press a zone and measure with heldFor() how long the avatar stays held. Several restart the game
 * to see what reached the save, and others leave the map or win in the middle of an action to see
 * how it is settled.
 */
#include "extras/console.hpp"
#include "world/mapFixture.hpp"

namespace k7 {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Actions : public MapFixture {
protected:
    /// Every screen switch is refused for that long.
    void keepScreenBusy(double seconds) { m.game.flux.to(seconds, {}); }

    /// Presses the antenna until the long talk begins that ends with the unlock.
    void reachAntennaOperator() {
        carry("console");
        // Leaves the long talk running, so callers decide how it ends. A failed assertion here
        // ends only this helper, and the test goes on.
        for (press("antenna"); said().find("Antenna Operator") == std::string::npos; press("antenna")) {
            ASSERT_NEAR(heldFor(), 4, 0.02);
        }
    }

    // Starts the closing scene directly, without playing a battle.
    void win() {
        m.game.endOfGame = true;
        m.game.setState("gamemap");
        m.actionBox.startClosingScene();
    }
};

TEST_F(Actions, DispensersGiveOnlyToTheRightHands) {
    const struct {
        std::string_view zone, before, after;
    } cases[] = {{"mini-golf", "", "golfballs"},     {"gather mineral", "", "mineral"},
                 {"metal mine", "", "metal"},        {"pick a flower", "", "flower"},
                 {"oil dispenser", "bottle", "oil"}, {"oil dispenser", "", ""},
                 {"metal mine", "ink", "ink"},       {"paper converter", "stick", "paper"},
                 {"stick depot", "ink", "ink"},      {"paper converter", "ink", "ink"},
                 {"router", "ink", "ink"},           {"computer", "ink", "ink"},
                 {"banana converter", "ink", "ink"}, {"loader", "ink", "ink"}};
    // Where before and after are equal, the zone must leave the hands alone. The comparison counts
    // as 1 or 0: "stick" turning into "paper" needs exactly one sound, and "ink" staying "ink"
    // needs none.
    for (const auto& [zone, before, after] : cases) {
        m.explorer.carryTag = CollectableTag::find(before);
        press(zone);
        EXPECT_EQ(hands(), after) << zone;
        EXPECT_EQ(h.sounds.size(), before != after) << zone;
        EXPECT_TRUE(m.explorer.isMove) << zone;
    }
}

TEST_F(Actions, OneStickInTwentyIsRosin) {
    int rosin = 0;
    for (int i = 0; i < 1000; ++i) {
        m.explorer.removeCarry();
        press("stick depot");
        rosin += hands() == "rosin";
    }
    // 5% of 1000 is 50, with a standard deviation of about 7, so the margin of 20 leaves room for
    // nearly three deviations.
    EXPECT_NEAR(rosin, 50, 20);
}

TEST_F(Actions, TalksHoldTheAvatarForTheirTimeAndTakeTheGuideMarkAway) {
    const std::pair<std::string_view, double> cases[] = {
        {"loader", 5},  {"enthusiast", 6}, {"drone", 4},  {"bandit", 4},   {"impulse", 6}, {"operator", 5},
        {"pawnman", 3}, {"golfer", 4},     {"coffee", 6}, {"basement", 7}, {"antenna", 4}, {"james", 6}};
    for (const auto& [zone, seconds] : cases) {
        press(zone);
        EXPECT_NE(said(), "") << zone;
        EXPECT_NEAR(heldFor(), seconds, 0.02) << zone;
        EXPECT_EQ(said(), "") << zone;
        EXPECT_EQ(h.screen(), "gamemap") << zone;
    }
    // The hacker is the one guide not visited above, so only his mark may be left.
    for (const MapNpc& each : m.npc.allNpcs) EXPECT_EQ(each.isGuide, each.tag == "hacker") << each.tag.view();
}

TEST_F(Actions, ATalkReplacesAnOpenBoxAndBothComplete) {
    press("james");
    h.wait(4);
    // James's talk lasts 6 s and the loader's 5 s. The second starts at 4 s, so at 7 s James's
    // wish is already set while the loader's text still shows, and 4 + 5 - 7 = 2 s remain.
    m.actionBox.actionCallbacks.at("loader")();
    h.wait(3);
    EXPECT_TRUE(m.collectable.jamesDesire);
    EXPECT_THAT(said(), HasSubstr("barrel"));
    EXPECT_NEAR(heldFor(), 2, 0.02);
    EXPECT_EQ(said(), "");
}

// The wrong thing only brings a reminder and stays in the hands. The wished one becomes a box, and
// the wish is cleared.
TEST_F(Actions, JamesTradesALootboxForHisWish) {
    m.collectable.jamesDesire = CollectableTag("module");
    carry("ink");
    press("james");
    EXPECT_THAT(said(), HasSubstr("cm-4"));
    heldFor();
    EXPECT_EQ(hands(), "ink");

    carry("module");
    press("james");
    EXPECT_NEAR(heldFor(), 5, 0.02);
    EXPECT_EQ(hands(), "box");
    EXPECT_FALSE(m.collectable.jamesDesire);
}

TEST_F(Actions, TheBasementTakesItsKeyAfterTheFadeUnlessTheFadeIsRefused) {
    carry("basement_key");
    // The screen is still busy when the press asks for the fade, so the avatar must not end up in
    // the basement, which lies beyond x = 20000.
    keepScreenBusy(1);
    press("basement");
    h.wait(2);
    EXPECT_LT(m.explorer.explorerX, 20000);

    press("basement");
    h.wait(0.6);
    EXPECT_EQ(hands(), "basement_key");
    // The switch falls between 0.6 and 0.8 s. Clearing the log here proves that the save belongs
    // to that moment.
    h.printed.clear();
    h.wait(0.2);
    EXPECT_EQ(hands(), "");
    EXPECT_EQ(m.explorer.position(), (Vec2{27776, 1024}));
    EXPECT_THAT(h.printed, Contains("saving game..."));
}

TEST_F(Actions, ALocationIsBoughtOnceAndActsInTheSamePress) {
    double& money = m.roster.current().money;
    const double price = *m.actionBox.getActionBoxByTag("mini-golf")->pay;
    standIn("mini-golf");
    // One short of the price must be refused, and exactly the price must do.
    money = price - 1;
    h.sounds.clear();
    h.click(control::action);
    EXPECT_THAT(h.sounds, ElementsAre("type"));

    money = price;
    h.click(control::action);
    EXPECT_EQ(money, 0);
    EXPECT_EQ(hands(), "golfballs");
    // Both buttons must do nothing while the purchase holds the avatar.
    h.clickButton("inventory");
    h.clickButton("back");
    EXPECT_NEAR(heldFor(), 4, 0.02);
    EXPECT_EQ(h.screen(), "gamemap");
    EXPECT_TRUE(h.restart()->m.actionBox.isBoughtLocation("mini-golf"));

    // The money is gone by now, so a second payment could not succeed.
    m.explorer.removeCarry();
    h.click(control::action);
    EXPECT_EQ(hands(), "golfballs");
}

// The purchase holds the avatar for 4 s and the zone's own action runs alongside, so the longer
// one counts: the pawnman's 3 s become 4, while the enthusiast keeps his 6.
TEST_F(Actions, BuyingAZoneThatWaitsOrTalksLosesNothing) {
    drop("barrel", fuelCell(0));
    m.roster.current().money = 5000;
    m.actionBox.getActionBoxByTag("drone")->pay = 1;
    m.actionBox.getActionBoxByTag("pawnman")->pay = 1;
    m.actionBox.getActionBoxByTag("enthusiast")->pay = 1;
    for (const auto& [zone, seconds] :
         {std::pair{"drone", 4}, {"pawnman", 4}, {"enthusiast", 6}, {"banana converter", 20}}) {
        standIn(zone);
        h.click(control::action);
        EXPECT_NEAR(heldFor(), seconds, 0.02) << zone;
        EXPECT_EQ(m.map.focus(), WorldMap::Focus::none) << zone;
        EXPECT_EQ(said(), "") << zone;
        EXPECT_TRUE(h.restart()->m.actionBox.isBoughtLocation(zone));
    }
    EXPECT_EQ(hands(), "banana");
}

TEST_F(Actions, AConverterBurnsAllItsFuelAndPausesWhileThePlayerIsAway) {
    drop("barrel", fuelCell(0));
    EXPECT_THAT(h.sounds, ElementsAre("perc", "drone1"));
    drop("barrel", fuelCell(1));
    drop("filament", fuelCell(1));
    carry("ink");
    press("banana converter");
    // A single press takes the barrels from both cells and leaves other things lying there.
    EXPECT_THAT(thingsOn(m, fuelCell(0)), IsEmpty());
    EXPECT_THAT(thingsOn(m, fuelCell(1)), ElementsAre("filament"));

    leaveForHub();
    h.wait(30);
    h.show("gamemap");
    // The converter needs 20 s. The 30 s on another screen do not count towards them, so nearly
    // all of the time is still to come.
    EXPECT_NEAR(heldFor(), 19.3, 0.05);
    EXPECT_EQ(hands(), "banana");

    press("printer");
    EXPECT_NEAR(heldFor(), 2, 0.02);
    EXPECT_THAT(hands(), AnyOf("paint1", "paint2"));
}

TEST_F(Actions, TheSwitchAfterATalkWaitsForABusyScreenWithTheAvatarHeld) {
    m.explorer.equipCollectable("oil");
    const struct {
        std::string_view zone, carried;
        Gamestate screen;
    } cases[] = {{"golfer", "golfballs", "minigolf"},
                 {"coffee", "coffee_pass", "minicoffee"},
                 {"pawnman", "", "npc_pawnman"},
                 {"computer", "floppy_disk", "rewardScreen"}};
    for (const auto& [zone, carried, screen] : cases) {
        m.explorer.carryTag = CollectableTag::find(carried);
        press(zone);
        keepScreenBusy(8);
        // Each talk is over before the 8 s of refusal are, so the switch comes at 8 s plus about
        // 0.7 s for the fade. The avatar must not get free in between.
        EXPECT_NEAR(heldFor(), 8.7, 0.05) << zone;
        EXPECT_EQ(m.game.gamestate, screen);
        EXPECT_EQ(hands(), "") << zone;
        h.show("gamemap");
    }
    EXPECT_EQ(m.game.rewardText, "NEW CHARACTER: Kibo");
    EXPECT_FALSE(m.console.isOpen);
}

TEST_F(Actions, LeavingTheMapDuringATalkKeepsTheBallsAndTheUnlock) {
    carry("golfballs");
    press("golfer");
    // The golfer talks for 4 s, so the player leaves just before the switch to the minigame.
    // Coming back must neither trigger it late nor cost the balls.
    h.wait(3.6);
    leaveForHub();
    h.show("gamemap");
    h.wait(6);
    EXPECT_EQ(h.screen(), "gamemap");
    EXPECT_EQ(hands(), "golfballs");

    reachAntennaOperator();
    // Leaving during the long talk must still unlock the character, and the restart shows that the
    // unlock was saved.
    leaveForHub();
    EXPECT_FALSE(h.restart()->m.roster.isLocked("antenna operator"));
    EXPECT_TRUE(m.explorer.isMove);
}

TEST_F(Actions, TheAntennaUnlocksItsOperatorAndLeavesTheConsoleInTheHands) {
    reachAntennaOperator();
    h.waitForScreen("rewardScreen", 9);
    EXPECT_EQ(m.game.rewardText, "NEW CHARACTER: Antenna Operator");
    EXPECT_EQ(hands(), "console");
}

// With the character already unlocked, the same disk pays money in place of the reward screen.
TEST_F(Actions, OnceKiboIsUnlockedADiskIsWorthTenThousand) {
    m.roster.unlockCharacter("kibo");
    carry("floppy_disk");
    press("computer");
    EXPECT_TRUE(m.console.isOpen);
    EXPECT_NEAR(heldFor(), 5, 0.02);
    EXPECT_FALSE(m.console.isOpen);
    EXPECT_EQ(h.restart()->m.roster.getLegend("predator").money, 10000);
}

TEST_F(Actions, TheClosingSceneSwirlsForTenSecondsAndIgnoresTheButtons) {
    win();
    h.wait(5);
    // Halfway through the ten seconds, both camera values stand at 0.75.
    EXPECT_NEAR(m.map.camera.rotation, 0.75, 0.01);
    EXPECT_NEAR(m.map.camera.zoom, 0.75, 0.01);
    h.clickButton("back");
    h.clickButton("inventory");
    // The other 5 s and about 0.7 s of fade remain, so neither button has cut the scene short.
    EXPECT_NEAR(h.waitUntil([&] { return m.game.gamestate != "gamemap"; }), 5.7, 0.05);
    EXPECT_EQ(h.screen(), "endOfGame");
    EXPECT_EQ(m.map.camera.rotation, 0);
}

// The converter still has most of its 20 s to run when the player leaves, yet the victory must
// hand over the banana at once. The free camera is left on to show that it does not block the
// ending.
TEST_F(Actions, AVictorySettlesAConverterAndTheFreeCameraAndStillReachesTheEnding) {
    drop("barrel", fuelCell(0));
    press("banana converter");
    m.map.toggleFreeCam();
    leaveForHub();

    win();
    EXPECT_EQ(hands(), "banana");
    h.waitForScreen("endOfGame", 12);
    EXPECT_TRUE(m.explorer.isMove);
}

TEST_F(Actions, AVictorySettlesAnUnlockWithoutItsScreen) {
    reachAntennaOperator();
    win();
    EXPECT_FALSE(m.roster.isLocked("antenna operator"));
    EXPECT_EQ(said(), "");
    // Waiting for any change of screen catches a reward screen that would slip in before the
    // ending.
    h.waitUntil([&] { return m.game.gamestate != "gamemap"; });
    EXPECT_EQ(h.screen(), "endOfGame");
}

}  // namespace
}  // namespace k7
