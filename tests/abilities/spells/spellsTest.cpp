/*
 * Plays the spell bar, the reward after a wave and the projectiles through Caster, and checks what
 * the player would see. Spells go off by clicks or cast(), and the waits then run the game until
 * the turn returns. The reward tests call createFee() directly, each call standing for one cleared
 * wave. The projectile tests place items, cacti and the enemy by hand and judge hits by the
 * enemy's health and the sounds heard.
 */
#include <map>

#include "abilities/spells/caster.hpp"
#include "battle/player/buffs.hpp"
#include "frame/text.hpp"
#include "services/message.hpp"

namespace k7 {
namespace {

using namespace testing;

std::vector<std::string> bar(const Harness& h) {
    std::vector<std::string> tags;
    for (const Spell& spell : h.m.spells.allSpells) tags.push_back(spell.tag.str());
    return tags;
}

TEST(SpellBar, NewSpellsEnterAtTheLeftAndOneClickCastsOnlyOne) {
    Caster h;
    h.m.spells.createSpell("secretSpell");
    h.m.spells.createSpell("secretSpell");
    EXPECT_THAT(bar(h), ElementsAre("secretSpell", "secretSpell", "hpStealSpell", "uzi"));
    // With two equal tags, a cast that removed by tag would take both, so one must still be on the
    // bar afterwards.
    h.clickSpell(0);
    EXPECT_THAT(bar(h), ElementsAre("secretSpell", "hpStealSpell", "uzi"));
    EXPECT_EQ(h.m.player.health, 501);
}

TEST(SpellBar, ASpellCoolsDownByTurnsAndShowsItsPanelMeanwhile) {
    Caster h;
    h.clickSpell(0);
    h.clickSpell(1);
    EXPECT_TRUE(h.m.spells.allSpells[1].canUse) << "a second spell was cast during the first";
    h.waitForTurn();

    // The spell is still cooling down. The click must not take the turn, and it opens the spell's
    // description instead.
    h.clickSpell(0);
    EXPECT_FALSE(h.m.game.timeHold);
    EXPECT_EQ(h.m.message.spell.desc, SpellTag("hpStealSpell")->described());

    h.m.spells.decrementMoves();
    EXPECT_FALSE(h.m.spells.allSpells[0].canUse);
    h.m.spells.decrementMoves();
    EXPECT_TRUE(h.m.spells.allSpells[0].canUse);
}

TEST(SpellBar, AFailedCastCostsTheSpellAndTheTurn) {
    Caster h;
    h.m.player.energy = 384;
    h.cast("kiboSpell", false);
    h.wait(0.5);
    EXPECT_THAT(h.hints(), Contains("failure"));
    EXPECT_NEAR(h.waitForTurn(), 2.9, 0.05);
    EXPECT_THAT(bar(h), Not(Contains("kiboSpell")));
    EXPECT_EQ(h.m.player.energy, 0);
    EXPECT_EQ(h.m.player.health, 499);
}

TEST(SpellBar, EveryDescriptionFitsThePanelAndNamesWhatTheSpellDoes) {
    // The numbers with which the scripts play, as the spell tests find them.
    const std::map<std::string_view, std::string_view> figures{
        {"uzi", "fires 5 bullets"},
        {"helpFromAbove", "calls down 51 shurikens"},
        {"axeSpell", "up to 10 extra damage"},
        {"spikeSpell", "plants 5 cacti"},
        {"mesmerismSpell", "10 times worse"},
        {"harvestSpell", "reaps 10 health from every item"},
        {"replaceSpell", "10 health, 10 damage"},
        {"weatherSpell", "adds 15% to your health"},
    };
    for (const SpellTag tag : SpellTag::all()) {
        Caster h;
        h.m.spells.createSpell(tag);
        h.m.spells.allSpells.front().canUse = false;
        h.click(Spells::cell(0).centre());
        const std::string& card = h.m.message.spell.desc;
        SCOPED_TRACE(card);
        // At most 8 line breaks, so 9 lines. A brace left in the text would be a placeholder
        // without its number.
        EXPECT_LT(std::ranges::count(wrapText(card, 12), '\n'), 9) << tag.view();
        EXPECT_THAT(card, Not(HasSubstr("{")));
        if (figures.contains(tag.view())) {
            EXPECT_THAT(card, HasSubstr(figures.at(tag.view())));
        }
    }
}

TEST(WaveReward, MellosMultiplyTheFeeAndClustersHeal) {
    Caster h;
    h.hold("mello", 2);
    h.hold("cluster", 3);
    h.m.player.isCluster = true;
    h.m.player.health = 30;
    h.m.player.totalHealth = 45;
    // Three clusters heal 15% of 45, which is 6.75: 30 becomes 37, 37 becomes 44, and the next two
    // stop at the full 45. The four fees of $15 make the 60 below.
    for (const double health : {37, 44, 45, 45}) {
        h.m.spells.createFee();
        EXPECT_EQ(h.m.player.health, health);
    }
    EXPECT_EQ(h.m.roster.current().money, 60);
    EXPECT_EQ(h.m.player.feePerSession, 60);
    EXPECT_THAT(h.hints(), IsSupersetOf({"+$15", "+15% hp", "full"}));
}

TEST(WaveReward, FourWavesWithAGreenKiboGrantOneKibosaur) {
    Caster h;
    h.m.spells.createFee();
    EXPECT_EQ(h.m.player.energy, 0);
    h.hold("greenKibo");
    // The fee paid before the item was held does not count towards the four, and the fifth adds no
    // second spell.
    for (const int granted : {0, 0, 0, 1, 1}) {
        h.m.spells.createFee();
        EXPECT_EQ(std::ranges::count(bar(h), "kiboSpell"), granted);
    }
}

TEST(WaveReward, AKillingSpellTicksTheBuffsOnceAndTheCooldownsNotAtAll) {
    // An enemy with 1 health, which the uzi kills. The buff may tick for the cast or for the
    // reward, but not for both.
    Caster h(1);
    int ticks = 0;
    h.m.buffs.createBuff({.tag = "heart", .moves = 5, .callback = [&] { ++ticks; }});
    h.clickSpell(1);
    h.waitUntil([&] { return !h.m.game.timeHold; });
    h.m.spells.createFee();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(h.m.spells.allSpells[1].moves, 5);
}

TEST(Projectiles, AVelvetBurstSendsThreeBulletsAtTheEnemy) {
    Caster h;
    h.m.spellEffects.initCustom();
    EXPECT_TRUE(h.m.spellEffects.customBullets.empty());
    h.hold("velvet", 2);
    h.m.spellEffects.initCustom();
    EXPECT_EQ(h.m.spellEffects.customBullets.size(), 25);
    h.wait(2);
    EXPECT_EQ(h.enemy->health, 994);
    EXPECT_TRUE(h.m.spellEffects.customBullets.empty());
}

TEST(Projectiles, OrbitersWoundOnlyWhileThePlayerWaitsAndFeedTheUzi) {
    Caster h;
    for (int i = 0; i < 3; ++i) {
        h.hold("weatherWarfare");
        h.m.spellEffects.initWw();
    }
    h.m.spellEffects.removeOneWw();
    // An orbiter's damage is the number of items held when it was made, here 1, 2 and 3, and the
    // newest leaves first.
    EXPECT_THAT(h.m.spellEffects.allWws, ElementsAre(Field(&Orbiter::dmg, 1), Field(&Orbiter::dmg, 2)));
    h.enemy->x = 350;
    h.wait(2);
    EXPECT_EQ(h.enemy->health, 1000);

    h.cast("uzi");
    h.wait(3);
    // The uzi's usual 5 bullets and 3 more, one for each weatherWarfare held.
    EXPECT_EQ(h.heard("uzi"), 8);
    EXPECT_GT(h.heard("trunk"), 0);
    // The two orbiters deal 1 and 2, so a mean of 1.5 holds when both strike equally often.
    EXPECT_EQ(h.enemy->health, 1000 - 1.5 * h.heard("trunk"));
}

TEST(Projectiles, ACactusPricksOnceAFrameUntilItPopsAndNeverKills) {
    for (const auto& [health, left] : {std::pair{50, 47}, {2, 1}}) {
        Caster h(health);
        h.m.spellEffects.allSpikes.push_back({.x = h.enemy->x, .y = h.enemy->y, .hp = 3});
        // Three frames use up the 3 hp, and the cactus goes in the fourth. An enemy with 50 health
        // drops to 47, one with 2 stops at 1, and the hint shows the real loss, -3 or -1.
        for (int frame = 0; frame < 3; ++frame) h.step();
        EXPECT_EQ(h.m.spellEffects.allSpikes.size(), 1);
        h.step();
        EXPECT_TRUE(h.m.spellEffects.allSpikes.empty());
        EXPECT_EQ(h.enemy->health, left);
        EXPECT_THAT(h.hints(), Contains(std::to_string(left - health)));
    }
}

TEST(Projectiles, NothingStrikesABodyThatWaitsToBeCarriedOff) {
    // The living enemy proves that this setup does strike; without it, the checks for the dead one
    // could pass because nothing was in reach.
    for (const double health : {1000, 0}) {
        SCOPED_TRACE(health);
        Caster h;
        h.m.player.canAttack = false;
        h.m.game.timeHold = true;
        h.enemy->health = health;
        h.enemy->x = 350;
        SpellEffects& effects = h.m.spellEffects;
        h.hold("velvet");
        h.hold("weatherWarfare");
        effects.initCustom();
        effects.initWw();
        effects.allSpikes.push_back({.x = h.enemy->x, .y = h.enemy->y, .hp = 3});
        effects.sprites.geminiSpell = h.enemy->box().corner();
        effects.start(Show::geminiAttack);
        h.wait(1);

        const bool isAlive = health > 0;
        EXPECT_EQ(h.enemy->health < health, isAlive);
        EXPECT_EQ(h.heard("trunk") > 0, isAlive);
        EXPECT_EQ(h.heard("pop") + h.heard("pop2") > 0, isAlive);
        EXPECT_EQ(effects.allSpikes.empty(), isAlive);
        EXPECT_EQ(std::ranges::count(h.hints(), "nope."), 0);
    }
}

TEST(Projectiles, CactiAreReplantedAndLeaveWithCalendulasWave) {
    Caster h(1000, "calendula");
    h.m.spellEffects.allSpikes.push_back({.x = 0, .y = 0, .hp = 1});
    h.cast("spikeSpell");
    h.wait(1);
    // The five new cacti stand in three columns, and the old one at x 0 must not be among them.
    EXPECT_THAT(h.m.spellEffects.allSpikes, AllOf(SizeIs(5), Each(Field(&Spike::x, AnyOf(384, 512, 640)))));
    h.m.spells.createFee();
    EXPECT_TRUE(h.m.spellEffects.allSpikes.empty());
}

}  // namespace
}  // namespace k7
