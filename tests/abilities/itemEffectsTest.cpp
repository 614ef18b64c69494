/*
 * Checks what items do once they are at work: give puts an item into the row and activates it, and
 * the test then lets time pass, ticks the buffs or plays whole turns. The expected figures build
 * on the fixture's round numbers, 60 of 100 health, 10 to 20 damage and an enemy of 1000. Items
 * given earlier in a test stay held, and several tests rely on that.
 */
#include <algorithm>

#include "abilities/itemFixture.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/player/buffs.hpp"

namespace k7 {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Ge;
using testing::Le;

class ItemEffects : public ItemFixture {
protected:
    /// Ticks the buffs until all have ended, and gives the number of turns in which they acted.
    int playOutBuffs() {
        int ticks = 0;
        for (; !m.buffs.allBuffs.empty() && ticks < 100; ++ticks) m.buffs.buffActivate();
        // The tick that empties the list no longer acts, so it is not counted: a cake of 3 turns
        // takes 4 ticks and gives 3. The limit of 100 keeps a buff that does not end from hanging
        // the test.
        return ticks - 1;
    }
    void playTurn() {
        // Both sides are refilled before the blow, so that neither falls however many turns are
        // played. A test that compares health must set it again afterwards.
        player.health = enemy().health = 1000;
        h.click(enemy().box().centre());
        h.waitUntil([&] { return !m.game.timeHold; });
    }
    void getDizzy() {
        // The number of turns needed is not fixed, so turns are played until dizziness comes, and
        // after 100 without it the assertion fails.
        for (int turn = 0; turn < 100 && !player.isDizzy; ++turn) playTurn();
        ASSERT_TRUE(player.isDizzy);
    }
    // Reads the damage in force and not minDamage and maxDamage, so doubling and dizziness show
    // here while the base values stay as they are.
    std::pair<double, double> range() const { return {player.damageInForce().min, player.damageInForce().max}; }
};

TEST_F(ItemEffects, StatsChangeAsTheCardsSay) {
    const struct {
        ItemTag tag;
        std::array<double, 4> healthTotalMinMax;
    } cases[] = {
        {"cactus", {60, 100, 12, 23}},       {"essence", {110, 150, 10, 20}}, {"elixir", {60, 100, 15, 20}},
        {"resistors", {60, 100, 10, 25}},    {"magma", {60, 105, 10, 20}},    {"jarredplant", {60, 200, 10, 20}},
        {"ascorbicAcid", {69, 109, 10, 20}}, {"pawn", {60, 100, 10, 20}},
    };
    const Character before = m.roster.current();
    for (const auto& [tag, expected] : cases) {
        // Set anew for each case so that effects do not add up. Cactus, for example, turns 10 and
        // 20 into 11.5 and 23, and the former is expected as 12.
        std::tie(player.health, player.totalHealth, player.minDamage, player.maxDamage) = std::tuple(60, 100, 10, 20);
        give(tag);
        // Some effects land with a delay, such as that of ascorbicAcid, so the stats are read only
        // after this wait.
        h.wait(0.6);
        EXPECT_EQ((std::array{player.health, player.totalHealth, player.minDamage, player.maxDamage}), expected)
            << tag.view();
    }
    // Over all eight cases the character itself gains just 5 maxDamage and 5 hp; the 50 health of
    // essence, for one, stays with the player of this run.
    EXPECT_EQ(m.roster.current().maxDamage, before.maxDamage + 5);
    EXPECT_EQ(m.roster.current().hp, before.hp + 5);
}

TEST_F(ItemEffects, SpellItemsPutTheirSpellOnTheBar) {
    const struct {
        ItemTag item;
        SpellTag spell;
    } cases[] = {
        {"gameboy", "cartridge"},
        {"blade", "blade"},
        {"script", "noteSpell"},
        {"nolan", "purr"},
        {"leafy", "heal"},
        {"milk", "milkSpell"},
        {"pairOfCups", "coffeeBreak"},
        {"jar", "geminiSpell"},
        {"c4", "nuclearSpell"},
        {"blizzard", "weatherSpell"},
        {"butterfliesDay", "butterflySpell"},
    };
    const double enemyDamage = enemy().maxDamage;
    for (const auto& [item, spell] : cases) {
        give(item);
        // A new spell goes to the front of the bar, so the front one belongs to the item just
        // given.
        EXPECT_EQ(m.spells.allSpells.front().tag, spell);
    }
    EXPECT_EQ(enemy().maxDamage, enemyDamage + 60) << "the price of the katana";
}

TEST_F(ItemEffects, AnElixirNeverMakesStrikesHeal) {
    // Elixir sets the minimum to the maximum less 5, which here would be -2, a blow that heals; it
    // has to stop at 0.
    player.maxDamage = 3;
    give("elixir");
    EXPECT_EQ(player.minDamage, 0);
}

TEST_F(ItemEffects, LuckHasItsLimits) {
    give("horseshoe", 20);
    give("pairOfCups", 5);
    give("butterfliesDay", 3);
    h.wait(1.1);
    // Twenty horseshoes at 5% each would add 1.0 in all, so 0.72 is a ceiling and not a sum.
    EXPECT_NEAR(player.basicChance, 0.72, 1e-9);
    EXPECT_NEAR(player.cakeChance, 0.2, 1e-9);
    EXPECT_EQ(m.enemy.missChance, 5);
}

TEST_F(ItemEffects, DelayedEffectsThatOverlapAllHappen) {
    // Made but not activated: its bonus of 77 must survive when the held items turn rare.
    m.item.createPickedItem("pawn", 77);
    give("ascorbicAcid");
    give("butterfliesDay");
    h.wait(0.3);
    give("flashlight");
    give("berries");
    EXPECT_EQ(player.totalHealth, 100);
    h.wait(1.1);
    EXPECT_EQ(player.totalHealth, 109);
    EXPECT_EQ(m.enemy.missChance, 10);
    EXPECT_TRUE(std::ranges::all_of(m.item.pickedItems, &PickedItem::rare));
    EXPECT_EQ(m.item.pickedItems[0]->bonus, 77);
    EXPECT_THAT(h.hints(), Contains(testing::AnyOf("+LEAF", "CAKE", "POISONING")));
}

TEST_F(ItemEffects, AscorbicAcidThatComesTooLateDoesNotRaiseTheFallen) {
    give("ascorbicAcid");
    // Health drops to 0 before the delayed effect lands, so its 9 points must not bring the player
    // back.
    player.health = 0;
    h.wait(1);
    EXPECT_FALSE(player.isAlive());
}

TEST_F(ItemEffects, CakeHealsForThreeTurnsWhileThereIsAWound) {
    give("cake");
    EXPECT_EQ(playOutBuffs(), 3);
    EXPECT_EQ(player.health, 87);
    give("cake");
    playOutBuffs();
    // From 87 the second cake heals to 96 and 105; the third turn finds health above the total of
    // 100 and adds nothing.
    EXPECT_EQ(player.health, 105);
}

TEST_F(ItemEffects, PoisonHurtsUntilAnAntidoteTurnsItIntoHealing) {
    give("poisonItem");
    m.buffs.buffActivate();
    EXPECT_THAT(player.health, AllOf(Ge(55), Le(59)));

    player.health = 50;
    // Read after the first tick, so it counts only the turns left, each of which now heals 1
    // instead of hurting.
    const int left = m.buffs.allBuffs.at(0).moves;
    give("antidote");
    playOutBuffs();
    EXPECT_EQ(player.health, 50 + left);

    player.health = 50;
    // The antidote is still held, so this poison heals from its first turn.
    give("poisonItem");
    const int turns = playOutBuffs();
    EXPECT_THAT(turns, AllOf(Ge(3), Le(5)));
    EXPECT_EQ(player.health, 50 + turns);
}

TEST_F(ItemEffects, CuredPoisonJoinsAHeartThatIsThere) {
    give("cake");
    give("poisonItem");
    const int poisonMoves = m.buffs.allBuffs.at(1).moves;
    give("antidote");
    ASSERT_EQ(m.buffs.allBuffs.size(), 1u);
    EXPECT_EQ(m.buffs.allBuffs[0].moves, 3 + poisonMoves);
}

TEST_F(ItemEffects, MoneyItemsPayTheCharacter) {
    Character& character = m.roster.current();
    character.money = 0;
    character.reward = 1;
    give("yellowKibo");
    playOutBuffs();
    EXPECT_EQ(character.money, 7);

    give("freeRobux");
    EXPECT_THAT(player.feePerSession, AllOf(Ge(character.cost_rew), Le(2 * character.cost_rew)));
    EXPECT_EQ(character.money, 7 + player.feePerSession);
}

TEST_F(ItemEffects, TwoScrewdriversDoubleForLongerAndNotTwice) {
    give("screwdriver");
    m.buffs.buffActivate();
    give("screwdriver");
    m.buffs.buffActivate();
    EXPECT_EQ(range(), std::pair(20.0, 40.0));
    // Each screwdriver lasts 5 to 10 turns. One tick leaves 4 to 9 of the first, the second makes
    // that 9 to 19, and another tick leaves 8 to 18.
    EXPECT_THAT(playOutBuffs(), AllOf(Ge(8), Le(18)));
    EXPECT_EQ(range(), std::pair(10.0, 20.0));
}

TEST_F(ItemEffects, WhatIsCaughtWhileDizzyActsOnTheRealDamage) {
    getDizzy();
    give("resistors");
    give("screwdriver");
    m.buffs.buffActivate();
    EXPECT_EQ(range(), std::pair(0.0, 0.0));
    playOutBuffs();
    EXPECT_EQ(range(), std::pair(10.0, 25.0));
}

TEST_F(ItemEffects, DizzinessThatOutlastsTheDoublingDoesNotBringItBack) {
    give("screwdriver");
    // Keeps the doubling alive through however many turns it takes to get dizzy. Setting moves to
    // 0 later ends it first, while the dizziness still lasts.
    m.buffs.allBuffs.at(0).moves = 1000;
    playTurn();
    getDizzy();
    m.buffs.allBuffs.at(0).moves = 0;
    playOutBuffs();
    EXPECT_EQ(range(), std::pair(10.0, 20.0));
}

TEST_F(ItemEffects, OrbsWorkOnlyWhileBlowsAreTraded) {
    give("orb", 2);
    give("bro", 3);
    h.wait(3);
    // In the first wait the player could strike, and in this one the screen is another. Either is
    // enough to stop orbs and bros.
    player.canAttack = false;
    m.game.setState("location");
    h.wait(3);
    EXPECT_EQ(enemy().health, 1000);
    EXPECT_EQ(player.health, 60);

    m.game.setState("gamefield");
    h.wait(11);
    EXPECT_EQ(enemy().health, 1000 - 2 * 11);
    // The bros end at 90, below the total of 100, so no cap can hide a wrong count.
    EXPECT_EQ(player.health, 60 + 3 * 10);
}

TEST_F(ItemEffects, APinHitsOnceForEveryPinHeld) {
    give("pin", 3);
    m.item.createBullet();
    h.wait(3);
    EXPECT_EQ(enemy().health, 997);
}

}  // namespace
}  // namespace k7
