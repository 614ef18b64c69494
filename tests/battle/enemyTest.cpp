/*
 * Checks how enemies arrive, strike back, die and use their boss specials, with times measured
 * closely. meet() brings the enemy of a given number, toughen() raises both sides to a million
 * health so that damage can be read off without a death, and waitForTurn() gives the seconds until
 * the player may act. A boss picks its own special, so startSpecial() repeats the meeting until
 * the wanted one is announced, and the tests carry on from there.
 */
#include <set>

#include "services/audio.hpp"
#include "services/hint.hpp"
#include "support/arena.hpp"

namespace k7 {

using testing::Contains;

namespace {

/// Has a boss use specials until it picks the one that the hint announces, and gives the seconds since that began.
double startSpecial(Arena& h, std::string_view announcement) {
    // Each attempt clears timers, buffs and hints, or an announcement from the last one could be
    // taken for this one's.
    for (int attempt = 0; attempt < 100; ++attempt) {
        h.m.game.gameTimer.destroy();
        h.m.buffs.removeAllBuffs();
        h.m.hint.allHints = h.m.hint.allImageHints = {};
        h.meet(11, false);
        h.toughen();
        // Set after toughen(), which would overwrite it. At 300 of 1000 the boss has room to
        // regenerate.
        h.foe().health = 300;
        h.foe().totalHealth = 1000;
        h.m.enemy.attackAfterSpells();
        for (int frame = 0; frame <= 121; ++frame, h.step()) {
            if (h.shows(announcement)) return frame * Arena::frameTime;
        }
    }
    throw std::runtime_error("no boss announces " + std::string(announcement));
}

}  // namespace

TEST(Spawning, HealthIsTheUpperHalfOfTheTypesAndABossGrowsWithThePlayer) {
    Arena h;
    h.m.player.totalHealth = 100;
    // The lower end is half the upper, rounded up: 15 gives 8 and 25 gives 13. The boss has 105 to
    // 210, and 85 more against this player. So many meetings are needed for both ends to turn up.
    for (const auto& [number, lowest, highest] : {std::tuple{1, 8, 15}, {2, 13, 25}, {11, 105 + 85, 210 + 85}}) {
        std::set<double> seen;
        for (int i = 0; i < 2000; ++i) {
            h.meet(number);
            seen.insert(h.foe().totalHealth);
        }
        EXPECT_EQ(*seen.begin(), lowest);
        EXPECT_EQ(*seen.rbegin(), highest);
        EXPECT_EQ(h.foe().box().centre(), Enemy::slot.centre());
    }
}

TEST(Spawning, RoutersPayAtEverySpawnButNotInTheNextRun) {
    Arena h;
    h.hold("router", 2);
    h.key("b");
    h.key("b");
    h.m.enemy.createNext();
    EXPECT_EQ(h.m.enemy.allEnemies.size(), 1u);
    EXPECT_EQ(h.m.player.maxDamage, 25);
    h.startRun();
    EXPECT_EQ(h.m.player.maxDamage, 5);
}

TEST(Spawning, AFirstStrikeWarnsHitsAndHandsTheTurnBack) {
    Arena h;
    h.meet(2, true);
    h.toughen();
    h.foe().maxDamage = 100;
    EXPECT_NEAR(h.waitForHint("beware!"), 1, 0.02);
    EXPECT_NEAR(h.waitForTurn(), 3, 0.04);
    // The player started from a million, so the difference is the hit: from a fifth of maxDamage
    // to all of it.
    EXPECT_THAT(1e6 - h.m.player.health, testing::AllOf(testing::Ge(20), testing::Le(100)));
}

TEST(Spawning, TheFinalBossMakesItsEntranceInSilenceAndSpeaksAsEveryoneDoes) {
    Arena h;
    h.meet(50);
    EXPECT_TRUE(h.m.audio.isMusicMuted());
    EXPECT_NEAR(h.waitUntil([&] { return h.m.game.dialogManager.isOpen(); }), 4, 0.02);
    const Dialog& box = *h.m.game.dialogManager.activeDialog();
    EXPECT_EQ(box.title, "Kavrel7");
    EXPECT_EQ(box.titleColor, palette::cream);
    EXPECT_NEAR(h.waitForTurn(), 10.5, 0.04);
    EXPECT_FALSE(h.m.game.dialogManager.isOpen());
    EXPECT_FALSE(h.m.audio.isMusicMuted());
    EXPECT_EQ(h.m.audio.playing(), TrackName("butterflies"));
}

TEST(Spawning, MutantsComeWithoutAnOpening) {
    Arena h("random");
    for (int i = 0; i < 200; ++i) {
        // The last round is odd, so the checks below the loop look at a final boss.
        h.meet(i % 2 ? 50 : 2);
        ASSERT_TRUE(h.isMyTurn());
    }
    const std::string& name = h.foe().name;
    EXPECT_TRUE(h.foe().boss);
    EXPECT_TRUE(std::ranges::is_permutation(name.substr(0, 7), std::string("kavrel7"))) << name;
    EXPECT_EQ(name.substr(7), "_" + std::to_string(std::lround(h.foe().maxDamage)));
}

TEST(ModEnemies, FightAloneOnRequestAndMayBeRemovedInMidSpecial) {
    Arena h;
    int calls = 0;
    h.m.game.isModOnly = true;
    h.startRun();
    EXPECT_EQ(h.m.enemy.mobSequence.size(), 50u);

    h.m.enemy.createTypeByMod({.name = "ball", .health = 9, .boss = true, .action = [&] { ++calls; }});
    h.startRun();
    EXPECT_EQ(h.foe().name, "ball");
    h.m.enemy.attackAfterSpells();
    h.waitForTurn();
    EXPECT_EQ(calls, 1);

    h.m.enemy.attackAfterSpells();
    // The type goes while its special is running, yet the action is still called, so the running
    // special must not depend on the type staying listed.
    h.m.enemy.removeModTypes();
    h.waitForTurn();
    EXPECT_EQ(calls, 2);
    h.key("b");
    EXPECT_TRUE(h.m.game.endOfGame);
    h.startRun();
    EXPECT_EQ(h.foe().name, "drone");
}

TEST(CounterAttack, WalkieTalkiesCutTheHitAndPriceTagsReturnTheUncutOne) {
    Arena h;
    h.toughen();
    h.hold("walkietalkie", 3);
    h.hold("tag", 2);
    h.m.player.isWalkietalkie = true;
    h.m.player.canAttack = false;
    h.m.enemy.playerDamage(h.foe(), 100);
    EXPECT_EQ(h.m.player.health, 1e6 - 84) << "0.05 x 3 is a hair above 0.15, so three cut 16 of 100";
    // Two tags return 40 of the uncut 100; from the 84 that got through it would be 33.6.
    EXPECT_EQ(h.foe().health, 1e6 - 40);
    EXPECT_THAT(h.hints(), Contains("-15%"));
}

TEST(CounterAttack, WithNobodyToStrikeItOnlyHandsTheTurnBack) {
    Arena h;
    h.m.enemy.clearArena();
    h.m.player.canAttack = false;
    h.m.game.timeHold = true;
    h.m.enemy.attackAfterSpells();
    EXPECT_TRUE(h.isMyTurn());
    EXPECT_FALSE(h.m.enemy.removeDefused());
    EXPECT_EQ(h.m.enemy.hierarchyIndex, 0u);
}

TEST(AutomaticKill, PaysOnceAndLetsNoSpellInWhileTheFloorScrolls) {
    Arena h;
    h.foe().health = 0;
    h.waitUntil([&] { return h.m.enemy.allEnemies.empty(); });
    h.cast("blade");
    EXPECT_NEAR(h.waitUntil([&] { return !h.m.enemy.allEnemies.empty(); }), 3, 0.04);
    h.waitForTurn();
    h.wait(5);
    EXPECT_EQ(h.foe().name, "bugV1");
    EXPECT_EQ(h.m.roster.current().money, 5);
    EXPECT_EQ(h.m.spells.allSpells.front().tag, SpellTag("blade"));
}

TEST(BossSpecials, LastAsLongAsTheyShouldAndDoWhatTheyAnnounce) {
    // turnSeconds ends when the player may act, and seconds when the special is over, so drones
    // can still be about in the player's turn. Regeneration takes the boss from 300 to 800 in 5
    // shots, 100 each.
    struct Case {
        std::string_view announcement;
        double turnSeconds, seconds, bossHealth;
        int shots;
        bool wounds, poisons;
    };
    constexpr Case cases[] = {
        {"DRONE ATTACK!", 5, 6, 300, 20, true, false},   {"ITEM ATTACK!", 5, 6, 300, 20, true, false},
        {"regeneration", 5, 5.5, 800, 5, false, false},  {"poison (1)", 5, 5, 300, 3, true, true},
        {"waving attack", 15, 15, 300, 10, true, false},
    };
    Arena h;
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.announcement);
        double time = startSpecial(h, expected.announcement);
        // The poison's first shot comes with its announcement.
        h.sounds.assign(expected.poisons, "boss1");
        // The check evaluates its argument once, so time now holds the seconds from the start of
        // the special to the turn, and the next line adds to it.
        EXPECT_NEAR(time += h.waitForTurn(), expected.turnSeconds, 0.04);
        EXPECT_NEAR(time + h.waitUntil([&] { return !h.m.enemy.bossAttacking; }), expected.seconds, 0.04);
        EXPECT_EQ(std::ranges::count(h.sounds, "boss1"), expected.shots);
        EXPECT_EQ(h.foe().health, expected.bossHealth);
        EXPECT_EQ(h.m.player.health < 1e6, expected.wounds);
        EXPECT_EQ(h.m.buffs.isContainBuffByTag("poison"), expected.poisons);
        EXPECT_FALSE(h.m.player.hurt);
    }
}

TEST(EnemyDrawing, TheKillingBlowLeavesTheHealthAtZero) {
    Arena h;
    h.foe().totalHealth = 9;
    const auto drawnAt = [&](double health) {
        h.foe().health = health;
        return h.shot().pixels;
    };
    const auto atZero = drawnAt(0);
    EXPECT_EQ(drawnAt(-8), atZero);
    // Shows that the comparison notices 1 health of 9; otherwise equal pictures would prove
    // nothing.
    EXPECT_NE(drawnAt(1), atZero);
}

TEST(Drones, ReachThePlayerOnASlowMachineToo) {
    Arena h;
    for (const double dt : {1.0 / 30, 1.0 / 20, 1.0 / 8}) {
        startSpecial(h, "DRONE ATTACK!");
        // The longer the frame, the further a drone moves in one step, and it must not pass the
        // player without a hit.
        for (double time = 0; time < 2; time += dt) h.step(dt);
        EXPECT_LT(h.m.player.health, 1e6) << dt;
    }
}

TEST(Drones, PayWhenShotAndBounceOffAPawn) {
    Arena h;
    startSpecial(h, "DRONE ATTACK!");
    h.hold("pawn");
    h.waitUntil([&] { return !h.m.enemy.allDrones.empty(); });
    // Taken before the clicks, since the drone may be gone after the first. One shot down out of
    // 20 leaves 19 to pop against the pawn.
    const Vec2 target = h.m.enemy.allDrones[0].box().centre();
    h.click(target);
    h.click(target);
    EXPECT_EQ(h.m.roster.current().money, 2);

    h.sounds.clear();
    h.waitUntil([&] { return !h.m.enemy.bossAttacking; });
    EXPECT_EQ(std::ranges::count(h.sounds, "pop"), 19);
    EXPECT_EQ(h.m.player.health, 1e6);
}

}  // namespace k7
