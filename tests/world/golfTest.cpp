/*
 * Plays minigolf matches through clicks on the screen, mostly with the meter set by hand so that a
 * ball flies an exact distance. start begins a match, swing hits the ball, and shoot also waits
 * until it rests, after which track and trackMoves tell what became of it. Prizes are read from a
 * restarted game, so they count only once saved.
 */
#include "world/golf.hpp"

#include <algorithm>

#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "support/hand.hpp"
#include "support/harness.hpp"

namespace k7 {
namespace {

using testing::Contains;

constexpr Vec2 fairway{640, 560};

class GolfTest : public testing::Test {
protected:
    GolfTest() {
        h.m.roster.currentCharacter = "predator";
        start();
    }

    void start() {
        h.m.golf.initGolf();
        h.show("minigolf");
    }
    void swing(double distance) {
        match.force = 4;
        // A ball flies force times energy, so a distance of 750 needs an energy of 187.5 at force
        // 4.
        match.energy = distance / 4;
        h.click(fairway);
    }
    void shoot(double distance) {
        swing(distance);
        // isJump is false while the ball is in flight.
        h.waitUntil([&] { return match.isJump; });
    }
    void sinkLastHole() {
        match.track = 11;
        shoot(750);
    }
    bool isGolferSaved() const { return !h.restart()->m.roster.isLocked("golfer"); }
    double savedMoney() const { return h.restart()->m.roster.getLegend(h.m.roster.currentCharacter).money; }

    Harness h;
    // Refers into h, so it must be declared after it.
    GolfCollector& match = h.m.golf.golfCollector;
};

TEST_F(GolfTest, ABallCountsWhenItStopsOnTheGreen) {
    // The green takes 673 to 831, both ends included. A hit moves on to track 2 with three shots
    // again, and a miss leaves two.
    const std::pair<double, bool> shots[] = {{0, false}, {672, false}, {673, true}, {831, true}, {832, false}};
    for (const auto& [distance, isSunk] : shots) {
        start();
        shoot(distance);
        EXPECT_EQ(match.track, isSunk ? 2 : 1) << distance;
        EXPECT_EQ(match.trackMoves, isSunk ? 3 : 2) << distance;
    }
}

TEST_F(GolfTest, TheThirdShotCanSaveAHoleAndThreeMissesLoseTheMatch) {
    shoot(0);
    shoot(1100);
    EXPECT_THAT(h.hints(), Contains("out of bounds"));
    shoot(750);
    EXPECT_EQ(match.speed, 450);
    h.wait(3.1);
    EXPECT_THAT(h.hints(), Contains("track #2"));

    for (int shot = 0; shot < 3; ++shot) shoot(0);
    h.click(fairway);
    EXPECT_TRUE(match.isJump);
    h.wait(1.5);
    EXPECT_THAT(h.hints(), Contains("game over"));
    EXPECT_NEAR(h.waitUntil([&] { return h.screen() == "gamemap"; }), 1.5, 0.05);
}

TEST_F(GolfTest, TheFirstWinUnlocksTheGolferAndLaterOnesPay) {
    sinkLastHole();
    h.click(fairway);
    EXPECT_TRUE(match.isJump);
    EXPECT_NEAR(h.waitUntil([&] { return h.screen() == "rewardScreen"; }), 3, 0.05);
    EXPECT_EQ(h.m.game.rewardText, "NEW CHARACTER: Golfer");
    EXPECT_TRUE(isGolferSaved());
    EXPECT_EQ(savedMoney(), 0);

    start();
    sinkLastHole();
    EXPECT_NEAR(h.waitUntil([&] { return h.screen() == "upgradeScreen"; }), 4, 0.05);
    EXPECT_EQ(savedMoney(), h.m.roster.current().reward);
}

TEST_F(GolfTest, AWinnerWhoLeavesEarlyGetsThePrizeOnceAndStaysOnTheMap) {
    // Seconds from the last swing to "back": with the ball in the air, before the prize, and just before the fade.
    int paid = -1;
    for (const double seconds : {2.6, 3.1, 5.8}) {
        start();
        match.track = 11;
        swing(750);
        h.wait(seconds);
        h.clickButton("back");
        // Longer than the ending takes, so a late change of screen would show.
        h.wait(5);
        EXPECT_EQ(h.screen(), "gamemap") << seconds;
        EXPECT_TRUE(isGolferSaved()) << seconds;
        // The first win unlocks the golfer and pays nothing, so paid starts at -1 and the three
        // rounds expect 0, 1 and 2 rewards.
        EXPECT_EQ(savedMoney(), ++paid * h.m.roster.current().reward) << seconds;
    }
}

TEST_F(GolfTest, ANewMatchForgetsTheLastOnesBallAndEnding) {
    swing(750);
    start();
    // Long enough for the old ball to come down on the green, which must not count in the new
    // match.
    h.wait(4);
    EXPECT_EQ(match.track, 1);

    for (int shot = 0; shot < 3; ++shot) shoot(0);
    start();
    h.wait(4);
    EXPECT_EQ(h.screen(), "minigolf");
}

TEST_F(GolfTest, APersonWhoOnlyClicksWinsAFairShareOfMatches) {
    Random hand(1);
    // The middle of the green is 752: force 4 asks for an energy of 188, reached in 0.42 seconds
    // at speed 450. Below a force of about 1.96 the meter's top of 384 is the limit.
    const auto takeShot = [&] {
        // Aims for the middle of the green on the meter's way up, or for its very top in the weakest wind.
        const double aim = std::min(752.0 / match.force, 384.0);
        h.waitUntil([&] { return match.energy == 0; });
        // A click meets the meter as the last frame left it.
        const double frames = std::round((aim / match.speed + timingError(hand)) / h.frameTime);
        for (int frame = 0; frame < frames; ++frame) h.step();
        h.click(fairway);
        h.waitUntil([&] { return match.isJump; });
    };

    int wins = 0;
    for (int round = 0; round < 20; ++round) {
        start();
        while (!match.isWon() && match.trackMoves > 0) takeShot();
        wins += match.isWon();
        // Lets the ending play out, so that it cannot run into the next round.
        h.waitUntil([&] { return h.screen() != "minigolf"; });
    }
    RecordProperty("wins", wins);
    EXPECT_GE(wins, 3);
    EXPECT_TRUE(isGolferSaved());
}

}  // namespace
}  // namespace k7
