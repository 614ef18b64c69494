/*
 * Checks the timing and the arithmetic of a turn: the strike, the enemy's answer, and the moment
 * control returns to the player. Damage is pinned to one value so that health can be compared
 * exactly, and toughen() keeps both sides alive where a kill would disturb the count. The waiting
 * helpers return the seconds that passed, which lets a test measure a turn phase by phase.
 */
#include "abilities/tutorialManager.hpp"
#include "services/message.hpp"
#include "support/arena.hpp"

namespace k7 {

using testing::Contains;

namespace {

void setDamage(Arena& h, double damage) {
    // Equal bounds leave no room for chance, so a strike deals exactly this much before items come
    // in.
    h.m.player.minDamage = h.m.player.maxDamage = damage;
}

}  // namespace

TEST(Turn, TakesFourSecondsAndRefusesASecondClick) {
    Arena h;
    h.toughen();
    setDamage(h, 7);
    h.strike();
    // This strike and the spell after it fall into a running turn and must be ignored. The enemy
    // loses 7 and not 14, and the phases of 1, 2 and 1 seconds add up to a single turn.
    h.strike();
    h.cast("blade");
    EXPECT_NEAR(h.waitUntil([&] { return h.m.enemy.hurt; }), 1, 0.02);
    EXPECT_NEAR(h.waitUntil([&] { return h.m.player.hurt; }), 2, 0.02);
    EXPECT_NEAR(h.waitForTurn(), 1, 0.02);
    EXPECT_EQ(h.foe().health, 1e6 - 7);
    EXPECT_THAT(1e6 - h.m.player.health, testing::AnyOf(1, 2, 3));
}

TEST(Turn, AKillIsNotAnsweredAndBringsTheFeeAndTheNextEnemy) {
    Arena h;
    setDamage(h, 40);
    h.hold("kvrplusplus", 3);
    h.strike();
    EXPECT_NEAR(h.waitForHint("perfect!"), 2, 0.02);
    EXPECT_NEAR(h.waitForHint("+$5"), 0.3, 0.02);
    EXPECT_NEAR(h.waitUntil([&] { return !h.m.game.timeHold; }), 2, 0.02);
    EXPECT_EQ(h.foe().name, "bugV1");
    // The total is above the starting 12, and an answer would have taken 1 to 3 points from it.
    EXPECT_EQ(h.m.player.health, 12 + 8);
    EXPECT_EQ(h.m.roster.totalEnemyCounter, 1);
}

TEST(Turn, HeldItemsChangeTheStrike) {
    struct Case {
        ItemTag item;
        int count;
        double bonus, damage, enemyLoss, playerGain, seconds;
        std::string_view hint;
    };
    // Losses are worked out against an enemy with 1000 health. Two jerrycans burn 14%, which is
    // 140, and the strike adds 10. Two milks with a bonus of 3 deal 6 even though the strike
    // itself deals nothing.
    constexpr Case cases[] = {
        {"jerrycan", 2, 0, 10, 140 + 10, 0, 4, "-14%"},
        {"kvrplusplus", 3, 0, 40, 40, 2, 4, "VAMPIRISM"},
        {"kvrplusplus", 3, 0, 5, 5, 0, 4, "MAX DMG: 5"},
        {"milk", 2, 3, 0, 6, 0, 4.4, "-6"},
        {"milk", 1, 0, 0, 0, 0, 4, "MISSED"},
        {"shocker", 1, 0, 10, 10, 0, 5.5, "shock"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.hint);
        Arena h;
        h.foe().health = 1000;
        setDamage(h, test.damage);
        for (int i = 0; i < test.count; ++i) h.m.item.createPickedItem(test.item, test.bonus);
        // They take the enemy's answer, one at a time.
        h.hold("stronghold", 2);

        h.strike();
        const double time = h.waitForHint(test.hint) + h.waitForHint("defense");
        EXPECT_NEAR(time + h.waitForTurn(), test.seconds, 0.04);
        EXPECT_EQ(h.foe().health, 1000 - test.enemyLoss);
        EXPECT_EQ(h.m.player.health, 12 + test.playerGain);
        EXPECT_EQ(h.m.item.countByTag("stronghold"), 1);
    }
}

TEST(Turn, DizzinessWastesTwoStrikesAndKeepsWhatWasGainedMeanwhile) {
    Arena h;
    h.toughen();
    setDamage(h, 7);
    // Dizziness comes by chance, so turns are played until it strikes. The bound of 100 keeps the
    // loop from running on without end.
    for (int turn = 0; turn < 100 && !h.m.player.isDizzy; ++turn) h.playTurn();
    h.hold("milk");
    // Damage is changed while the player is dizzy. The third strike must deal 9, which shows that
    // the end of dizziness does not bring back the earlier 7.
    setDamage(h, 9);
    const double before = h.foe().health;
    h.playTurn();
    h.playTurn();
    EXPECT_EQ(h.foe().health, before);
    h.playTurn();
    EXPECT_EQ(h.foe().health, before - 9);
}

TEST(Turn, StandsStillInThePauseMenuAndGoesOnBehindItsPages) {
    Arena h;
    h.toughen();
    h.strike();
    h.clickButton("pause");
    h.wait(10);
    EXPECT_EQ(h.foe().health, 1e6);

    h.clickButton("location");
    // The full four seconds are still to come, so the ten spent in the pause menu did not count.
    // Behind the location page the same turn runs on to its end.
    EXPECT_NEAR(h.waitForTurn(), 4, 0.04);
    h.clickButton("back");
    h.clickButton("return");
    EXPECT_EQ(h.screen(), "gamefield");
    EXPECT_EQ(h.foe().totalHealth, 1e6);
}

TEST(Turn, AFirstStrikeCalledInMidTurnWaitsForTheTurnToEnd) {
    Arena h;
    setDamage(h, 40);
    h.strike();
    h.waitForHint("perfect!");
    h.meet(2, true);
    h.toughen();
    // After "perfect!" a kill normally gives the turn back in 0.3 + 2 = 2.3 seconds. At 2.4 it is
    // still held, because the new enemy strikes first.
    h.wait(2.4);
    EXPECT_FALSE(h.isMyTurn());
    h.waitForTurn();
    EXPECT_LT(h.m.player.health, 1e6);
}

TEST(Turn, WaitsForTheAssistantOnEveryCharactersFirstDay) {
    Harness h;
    // A second character shows that the assistant returns for each character instead of once per
    // player.
    for (const CharacterName name : {CharacterName("predator"), CharacterName("kibo")}) {
        h.m.roster.unlockCharacter(name);
        h.m.roster.currentCharacter = name;
        h.show("upgradeScreen");
        h.clickButton("go");
        h.waitForScreen("gamefield");
        ASSERT_TRUE(h.m.tutorialManager.isHelper);
        for (int line = 0; line < 20 && h.m.tutorialManager.isHelper; ++line) {
            h.click(Enemy::slot.centre());
            // Clicks on the enemy move the assistant's lines along and must not start a turn. The
            // same click does start one as soon as the assistant is gone.
            ASSERT_FALSE(h.m.game.timeHold);
            h.wait(0.6);
        }
        h.click(Enemy::slot.centre());
        EXPECT_TRUE(h.m.game.timeHold);
    }
}

TEST(BattleScreen, AnOpenPanelBlocksThePauseButtonButNotThrowing) {
    Arena h;
    h.hold("cactus");
    h.click(h.m.item.pickedItems[0]->box().centre());
    h.wait(1.1);
    h.click(h.m.message.throwBox().centre());
    h.clickButton("pause");
    h.wait(2);
    EXPECT_EQ(h.screen(), "gamefield");
    EXPECT_TRUE(h.m.item.pickedItems.empty());
    EXPECT_THAT(h.sounds, Contains("armed1"));
}

}  // namespace k7
