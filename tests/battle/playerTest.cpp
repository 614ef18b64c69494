/*
 * Checks that starting a run replaces whatever state the last one left in the player and the
 * buffs, and that a buff's moves and its end come on the right ticks.
 */
#include "support/arena.hpp"

namespace k7 {

TEST(Avatar, ANewRunStartsFromTheRecordWhateverTheLastLeftBehind) {
    Arena h;
    Player& player = h.m.player;
    player.maxDamage = 40;
    h.m.item.activateItem("screwdriver");
    h.m.buffs.buffActivate();
    player.isDizzy = player.isCluster = true;
    h.m.roster.current().hp = 17;

    h.startRun();
    EXPECT_EQ(player.health, 17);
    EXPECT_EQ(player.totalHealth, 17);
    EXPECT_EQ(player.damageInForce().min, 1);
    EXPECT_EQ(player.damageInForce().max, 5);
    EXPECT_THAT(player.spellDamage, testing::AllOf(testing::Ge(5), testing::Le(15)));
    EXPECT_FALSE(player.isCluster);
    EXPECT_TRUE(h.m.buffs.allBuffs.empty());
}

TEST(Buffs, RunTheirMovesAndEndOnTheTickAfter) {
    Arena h;
    std::string log;
    const auto note = [&log](char letter) { return [&log, letter] { log += letter; }; };
    h.m.buffs.createBuff({"poison", 1, note('p'), note('P')});
    h.m.buffs.createBuff({"heart", 1, note('h')});
    // Only its moves count.
    h.m.buffs.createBuff({"heart", 2, note('x'), note('X')});

    // At health 0 a tick does nothing: it logs no letter and uses up no move.
    h.m.player.health = 0;
    h.m.buffs.buffActivate();
    h.m.player.health = 1;
    for (int tick = 0; tick < 4; ++tick) {
        log += '|';
        h.m.buffs.buffActivate();
    }
    // Poison has one move, so p comes on tick one and P on tick two. The second heart lends its 2
    // moves to the first, which makes three h, and its own x and X stay unused.
    EXPECT_EQ(log, "|ph|Ph|h|");
    EXPECT_TRUE(h.m.buffs.allBuffs.empty());
}

}  // namespace k7
