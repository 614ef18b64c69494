/*
 * Runs the spells in real game time and compares damage, health, timing and the state left behind.
 * A table gives each scripted spell its duration and damage range, and two tests walk through it,
 * one with an enemy that survives and one with an enemy that dies. The others take up single
 * spells and interruptions: giving up, an empty arena, a new run in the middle of a show. Each
 * case builds its own Caster, so nothing carries over between spells.
 */
#include "abilities/coffeePot.hpp"
#include "abilities/spells/caster.hpp"
#include "battle/player/buffs.hpp"
#include "services/audio.hpp"

namespace k7 {
namespace {

using namespace testing;

/// For a spell damage of 20, a maximum damage of 15, an enemy of 1000 health and one green kibo.
struct ScriptedSpell {
    SpellTag tag;
    // From the cast until the damage is done; the enemy's lunge lands a second later.
    double seconds;
    double leastDamage, mostDamage;
    /// From the cast to the next enemy, when the enemy has 1 health; 0 for a spell that does not kill.
    double secondsToNextEnemy = 0;
    // The hint expected when the spell kills; left empty, none is checked.
    std::string_view banner = {};
};

// clang-format off
constexpr ScriptedSpell scriptedSpells[] = {
    {"superKick", 2, 20, 20, 3, "incomparably"},
    {"blade", 4, 20, 20, 5, ">_<"},
    {"cartridge", 4.8, 20, 20, 6.5, "CODE++"},
    {"axeSpell", 2.6, 21, 30, 3.6, "*DONK*"},
    {"purr", 2.2, 40, 50, 3.2, "  *ITCHY*"},
    {"antennaSpell", 4.65, 31, 40, 5.65, "++Satellite POWER"},
    {"driverSpell", 2.55, 31, 40, 3.55, "GOLF"},
    {"butterflySpell", 6, 20, 20, 7.9},
    {"noteSpell", 2, 490, 500, 3.9},
    {"downloadSpell", 11, 20, 20, 12},
    {"weatherSpell", 5.5, 20, 20, 6.5},
    {"uzi", 5.5, 40, 50, 6, "PEW"},
    {"helpFromAbove", 13.14, 51, 51, 14.14, ">>>"},
    {"spikeSpell", 2.4, 0, 0},
    {"kiboSpell", 12.4, 20, 20, 12.4},
    {"geminiSpell", 12.2, 50, 500, 13.2},
    {"scanSpell", 2, 500, 500},
    {"scan2Spell", 2, 0, 0},
    {"hpStealSpell", 2, 70, 70, 3},
    {"mesmerismSpell", 2, 0, 0},
    {"harvestSpell", 3.4, 0, 0},
    {"holeSpell", 3.5, 0, 0},
    {"replaceSpell", 4, 990, 990},
};
// clang-format on

constexpr double twoFrames = 2.5 / 60;

// What a finished show must have put back, however it ended: no show running, the music audible,
// the enemy no longer marked as hurt and the player at the usual height.
void expectShowOver(const Caster& h) {
    EXPECT_EQ(h.m.spellEffects.show, Show::none);
    EXPECT_FALSE(h.m.spellEffects.sprites.kiboSpellAttack.kibo);
    EXPECT_FALSE(h.m.audio.isMusicMuted());
    EXPECT_FALSE(h.m.enemy.hurt);
    EXPECT_EQ(h.m.player.y, 300);
}

TEST(SpellScripts, AStrongEnemyTakesTheDamageAndStrikesBack) {
    for (const ScriptedSpell& spell : scriptedSpells) {
        SCOPED_TRACE(spell.tag.view());
        Caster h;
        h.hold("greenKibo");
        h.cast(spell.tag);
        h.wait(spell.seconds);
        EXPECT_THAT(1000 - h.enemy->health, AllOf(Ge(spell.leastDamage), Le(spell.mostDamage)));

        // The lunge lands a second after the spell, and is over after another.
        EXPECT_NEAR(h.waitUntil([&] { return h.m.player.hurt; }), 1, twoFrames);
        // For superKick that makes 2 seconds for the spell, 1 until the lunge lands and 1 until it
        // is over. The tolerance of 2.5 frames, about 0.04 seconds, allows for waits that end on a
        // frame.
        EXPECT_NEAR(h.waitForTurn(), 1, twoFrames);
        // Only holeSpell brings money while the enemy lives.
        EXPECT_EQ(h.m.roster.current().money > 0, spell.tag == "holeSpell");
        expectShowOver(h);
    }
}

TEST(SpellScripts, AWeakEnemyIsPaidForOnceAndTheNextOneComes) {
    for (const ScriptedSpell& spell : scriptedSpells) {
        if (spell.secondsToNextEnemy == 0) continue;
        SCOPED_TRACE(spell.tag.view());
        Caster h(1);
        h.hold("greenKibo");
        h.cast(spell.tag);
        // The kill is awaited separately because the banner has to be looked for at that moment.
        // The time already spent is then added to the wait for the next enemy.
        double seconds = h.waitUntil([&] { return h.heard("levelup") > 0; });
        if (!spell.banner.empty()) {
            EXPECT_THAT(h.hints(), Contains(spell.banner));
        }
        seconds += h.waitUntil([&] { return !h.m.enemy.allEnemies.empty(); });
        EXPECT_NEAR(seconds, spell.secondsToNextEnemy, twoFrames);
        EXPECT_FALSE(h.m.game.timeHold);
        EXPECT_EQ(h.m.enemy.allEnemies.front()->name, "bugV1");
        // The reward for one kill is 5, so a spell that paid twice would show 10.
        EXPECT_EQ(h.m.roster.current().money, 5);
        EXPECT_GE(h.m.player.health, 500);
        expectShowOver(h);
    }
}

TEST(SpellScripts, InstantSpellsKeepTheTurn) {
    Caster h;
    const auto cast = [&](SpellTag tag) {
        h.cast(tag);
        h.step();
        EXPECT_TRUE(h.m.player.canAttack && !h.m.game.timeHold) << tag.view();
    };
    // Adds a buff of 3 moves. It must still have 3 after several instant spells, which shows that
    // no turn has passed.
    h.m.item.activateItem("cake");
    cast("heal");
    EXPECT_EQ(h.m.player.health, 600);
    cast("secretSpell");
    cast("heal");
    // The first heal filled health up to the total of 600 and secretSpell added 1 beyond it; the
    // second heal must not cut that back.
    EXPECT_EQ(h.m.player.health, 601);
    cast("coffeeBreak");
    EXPECT_TRUE(h.m.coffee.access);
    cast("diceSpell");
    EXPECT_EQ(h.m.item.allItems.size(), 1);
    EXPECT_EQ(h.m.spells.allSpells.front().moves, 3);
    EXPECT_EQ(h.m.buffs.allBuffs.at(0).moves, 3);
    cast("milkSpell");
    EXPECT_TRUE(h.m.buffs.allBuffs.empty());
    EXPECT_TRUE(h.m.coffee.access);
}

TEST(SpellScripts, AShortFrameAfterAnInstantSpellDoesNotLoseThePot) {
    Caster h;
    h.m.coffee.occasion = true;
    h.m.spells.createSpell("heal");
    h.m.spells.click(Spells::cell(0).centre());
    // Much shorter than a frame of 1/60 second. The heal and the arrival of the pot must both
    // happen within it.
    h.step(0.005);
    EXPECT_EQ(h.m.player.health, 600);
    EXPECT_TRUE(h.m.coffee.access);
}

TEST(SpellScripts, HealingSpellsGiveHealthBeyondTheCapAndSayHowMuch) {
    // In Ukrainian, since a hint that is translated takes its number into the translation.
    const struct {
        SpellTag tag;
        double seconds, gained;
        std::string_view hint;
    } cases[] = {{"weatherSpell", 5, 75, "+75"},
                 {"harvestSpell", 3.6, 30, "+30"},
                 {"hpStealSpell", 1.5, 8, "+8"},
                 {"secretSpell", 0.1, 1, "+1 ОЗ"}};
    for (const auto& [tag, seconds, gained, hint] : cases) {
        Caster h(100);
        h.m.game.lang = "ua";
        // Equal to the current health, so any gain goes beyond the cap. The 15% of weatherSpell,
        // for example, is 75 and gives 575.
        h.m.player.totalHealth = 500;
        h.hold("jar", 3);
        h.cast(tag);
        h.wait(seconds);
        EXPECT_EQ(h.m.player.health, 500 + gained) << tag.view();
        EXPECT_THAT(h.hints(), Contains(hint)) << tag.view();
    }
}

TEST(SpellScripts, ScansSwapHealthAndDamage) {
    Caster h(300);
    h.cast("scanSpell");
    h.wait(1.5);
    EXPECT_EQ(h.m.player.health, 300);
    EXPECT_THAT(h.hints(), IsSupersetOf({"=300", "= 500", "health swap"}));
    h.waitForTurn();
    h.cast("scan2Spell");
    h.wait(1.5);
    EXPECT_EQ(h.m.player.maxDamage, 1);
    // The second scan exchanges maximum damage as the first did health: the player's 15 for the
    // enemy's 1.
    EXPECT_EQ(h.enemy->maxDamage, 15);
}

TEST(SpellScripts, APlayerWhoGaveUpIsNotRaisedByTheSpell) {
    for (const SpellTag tag : {SpellTag("scanSpell"), SpellTag("hpStealSpell"), SpellTag("weatherSpell")}) {
        Caster h;
        h.cast(tag);
        // Set between the cast and its effect, so the spell lands on a player who has already
        // given up. Neither swapped, stolen nor healed health may lift the 0.
        h.m.player.giveup = true;
        h.wait(4);
        EXPECT_EQ(h.m.player.health, 0) << tag.view();
        EXPECT_GT(h.enemy->health, 0) << tag.view();
    }
}

TEST(SpellScripts, MesmerismCutsDeeperEachTimeUnlessItBackfires) {
    Caster h;
    std::vector<std::string> said;
    const auto mesmerise = [&](bool backfires) {
        h.enemy->maxDamage = 15;
        h.cast("mesmerismSpell");
        // Loaded only after the cast, because the click has used its own draw and the spell rolls
        // later. It backfires on 27 to 30 out of 30.
        h.loadDice([&](Random next) { return (next(1, 30) > 26) == backfires; });
        h.wait(1.1);
        // Taken while the show is still running, before the wait for the turn.
        said = h.hints();
        h.waitForTurn();
        return h.enemy->maxDamage;
    };
    EXPECT_EQ(mesmerise(true), 150);
    EXPECT_THAT(said, AllOf(Contains("WTF?!"), Not(Contains("+10%"))));
    EXPECT_EQ(mesmerise(false), 7);
    EXPECT_THAT(said, IsSupersetOf({"-50% dmg", "+10%"}));
    // The cut begins at 50% and grows by 10 points with each success, rounded down: 60% of 15
    // leaves 6, 70% leaves 4.5 and so 4, and from 100% on nothing is left. The earlier backfire
    // did not add to it.
    for (const double left : {6, 4, 3, 1, 0, 0}) EXPECT_EQ(mesmerise(false), left);
    EXPECT_EQ(h.m.player.alienObserverChance, 1);
}

TEST(SpellScripts, TheCartridgeHacksADroneButNotAReplacedOrPoisonousEnemy) {
    Caster h;
    h.enemy->poison = true;
    h.cast("replaceSpell");
    h.waitForTurn();
    h.cast("cartridge");
    h.waitForTurn();
    // replaceSpell took 990 of the 1000. The 20 that a cartridge deals would have killed this
    // enemy, so it did no damage at all.
    EXPECT_EQ(h.enemy->health, 10);
    EXPECT_FALSE(h.m.player.droneUnlock);

    h.enemy->name = "drone";
    h.cast("cartridge");
    h.waitForTurn();
    EXPECT_TRUE(h.m.player.droneUnlock);
}

TEST(SpellScripts, TheChipShotWinsThreeBuffs) {
    Caster h(1000, "golfer");
    h.cast("holeSpell");
    h.wait(2);
    EXPECT_TRUE(h.m.spellEffects.isAvatarPosing());
    // The pose is a temporary change of texture; the usual picture must be back once the turn
    // returns.
    EXPECT_EQ(h.m.player.texture, h.m.roster.golfer2);
    h.waitForTurn();
    EXPECT_THAT(h.m.buffs.allBuffs,
                ElementsAre(Field(&Buff::tag, BuffTag("heart")), Field(&Buff::tag, BuffTag("bounty")),
                            Field(&Buff::tag, BuffTag("dd"))));
    EXPECT_EQ(h.m.player.texture, h.m.roster.picture("golfer"));
}

TEST(SpellScripts, ASkippedEnemyCountsAsAKill) {
    Caster h;
    h.cast("skipSpell");
    h.wait(1.9);
    // At 1.9 seconds the enemy has dropped below the window, and the turn comes back at about 4
    // seconds in all.
    EXPECT_GT(h.enemy->y, win_h);
    EXPECT_NEAR(h.waitUntil([&] { return !h.m.game.timeHold; }), 2.1, twoFrames);
    // The counter starts at 1, so 2 means one kill.
    EXPECT_EQ(h.m.player.enemyCounter, 2);
    EXPECT_EQ(h.m.roster.current().money, 5);
}

TEST(SpellScripts, NoBackpackSurvivesTheBlastAndItsRewardIsSaved) {
    Caster h;
    h.hold("backpack");
    h.cast("nuclearSpell");
    // A held backpack does not save the player here: death comes 6.5 seconds after the cast.
    EXPECT_NEAR(h.waitUntil([&] { return !h.m.player.isAlive(); }), 6.5, twoFrames);
    EXPECT_EQ(h.m.game.currentBackground, BackgroundName("nuke"));
    h.waitForScreen("upgradeScreen");
    EXPECT_EQ(h.restart()->m.roster.getLegend("predator").money, 5);
}

TEST(SpellScripts, TheBlastOnTheLastEnemyWinsTheRun) {
    Caster h;
    while (h.m.enemy.allEnemies.front()->name != "kavrel7") {
        h.key("b");
        // Refilled on each pass so that the player lives to meet the last enemy.
        h.m.player.health = 1e6;
        h.waitForTurn();
    }
    h.cast("nuclearSpell");
    h.waitUntil([&] { return h.screen() != "gamefield"; });
    EXPECT_EQ(h.screen(), "gamemap");
    EXPECT_TRUE(h.m.roster.current().finish);
}

TEST(SpellScripts, ThePlayersOwnMuteOutlastsASilentShow) {
    Caster h;
    h.cast("antennaSpell");
    EXPECT_TRUE(h.m.audio.isMusicMuted());
    // The player's own setting is made during the show, whose end may lift only its own mute.
    h.m.audio.mute_music = true;
    h.waitForTurn();
    EXPECT_TRUE(h.m.audio.isMusicMuted());
}

TEST(SpellScripts, TheEnemyStillAnswersWhenABannerGaveTheTurnBackMeanwhile) {
    Caster h;
    h.cast("axeSpell");
    h.wait(1);
    // Gives the turn back early, in the middle of the spell. The enemy must still strike for 1,
    // which takes 500 to 499.
    h.m.player.canAttack = true;
    h.waitForTurn();
    EXPECT_EQ(h.m.player.health, 499);
}

TEST(SpellScripts, EverySpellCopesWithAnEmptyArenaAndIsNotPaidForIt) {
    for (const SpellTag tag : SpellTag::all()) {
        SCOPED_TRACE(tag.view());
        Caster h;
        h.m.enemy.allEnemies.clear();
        h.cast(tag);
        // An empty timer means that nothing scheduled by the spell is outstanding, so the checks
        // below see its final state.
        h.waitUntil([&] { return h.m.game.gameTimer.empty(); });
        EXPECT_EQ(h.m.player.enemyCounter, 1);
        EXPECT_EQ(h.heard("levelup"), 0);
        EXPECT_EQ(h.m.player.canAttack && !h.m.game.timeHold, tag != "nuclearSpell");
    }
}

TEST(SpellScripts, TheBallTheBladeAndTheJarSetOffInTheNextRunFromWhereTheyWereLeft) {
    Caster h;
    const SpellTag casts[] = {"superKick", "blade", "geminiSpell"};
    for (const SpellTag tag : casts) {
        h.cast(tag);
        h.waitForTurn();
    }
    // Starting a run does not move these three sprites, so their positions come from the casts
    // before it.
    h.startRun();
    const SpellSprites& sprites = h.m.spellEffects.sprites;
    EXPECT_EQ(sprites.superKick.x, h.m.player.x + 64);
    EXPECT_THAT(sprites.bladeAttack, AllOf(Field(&SpellSprites::Weapon::x, 700), Field(&SpellSprites::Weapon::y, 328),
                                           Field(&SpellSprites::Weapon::r, 10)));
    EXPECT_EQ(sprites.geminiSpell, Vec2(-256, 412));
}

TEST(SpellScripts, ASpellCutShortLeavesNothingForTheNextRun) {
    const struct {
        SpellTag tag;
        double seconds;
    } cuts[] = {{"kiboSpell", 3}, {"uzi", 1.85}, {"helpFromAbove", 7}, {"nuclearSpell", 5}, {"butterflySpell", 2}};
    for (const auto& [tag, seconds] : cuts) {
        SCOPED_TRACE(tag.view());
        Caster h;
        h.cast(tag);
        h.wait(seconds);
        h.startRun();

        const SpellEffects& effects = h.m.spellEffects;
        EXPECT_EQ(effects.show, Show::none);
        EXPECT_FALSE(effects.sprites.kiboSpellAttack.kibo);
        EXPECT_TRUE(effects.uziBullets.empty() && effects.allShurikens.empty());
        // Left-over damage or a death still marked as final would carry over into a run that never
        // cast the spell.
        EXPECT_EQ(effects.volleyDamage, 0);
        EXPECT_FALSE(h.m.player.isDeathFinal);
        EXPECT_FALSE(h.m.audio.isMusicMuted());
    }
}

}  // namespace
}  // namespace k7
