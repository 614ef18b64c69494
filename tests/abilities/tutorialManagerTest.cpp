/*
 * Clicks through the helper's talk on the first day's battlefield and checks that clicks on the
 * enemy do not strike until it has ended.
 */
#include "abilities/tutorialManager.hpp"

#include "battle/enemy/enemy.hpp"
#include "frame/game.hpp"
#include "support/harness.hpp"

namespace k7 {
namespace {

TEST(Assistant, TalksThroughTheFirstDayAndNoClickSkipsALineOrStrikes) {
    Harness h;
    h.show("upgradeScreen");
    h.clickButton("go");
    h.waitUntil([&] { return h.screen() == "gamefield" && h.m.game.isFullyShown(); });

    int lines = 1;
    // The limit of 30 makes a helper that stays forever fail the count below instead of hanging
    // the test.
    for (; h.m.tutorialManager.isHelper && lines < 30; ++lines) {
        h.click(Enemy::slot.centre());
        h.wait(0.2);
        h.click(Enemy::slot.centre());
        h.wait(0.35);
        EXPECT_FALSE(h.m.game.timeHold);
    }
    EXPECT_EQ(lines, 11);
    EXPECT_THAT(h.sounds, testing::Contains("pop2"));

    h.click(Enemy::slot.centre());
    EXPECT_TRUE(h.m.game.timeHold);
}

}  // namespace
}  // namespace k7
