/*
 * Checks how a day starts, how a run ends and what it leaves behind. Harness enters through the
 * hub, while Arena puts the test straight into a battle, with a mutator if one is named. Tests
 * force an outcome by writing to the player or the enemy, then let simulated time carry the game
 * to its next screen. Exit times, saved progress and a second run show whether the battle was
 * wound up completely.
 */
#include "frame/text.hpp"
#include "screens/battle/run.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/clickable.hpp"
#include "services/message.hpp"
#include "support/arena.hpp"

namespace k7 {

using testing::ElementsAre;

TEST(Day, CostsOilAndLeadsToTheMapWithoutIt) {
    Harness h;
    h.show("upgradeScreen");
    Character& character = h.m.roster.current();
    // One charge and two clicks: the single "DAY 2" hint shows that just one day began. The next
    // attempt finds no oil, so it opens the map and leaves the day at 2.
    character.oilCharge = character.day = 1;
    h.clickButton("go");
    h.clickButton("go");
    h.waitUntil([&] { return h.screen() == "gamefield"; });
    EXPECT_THAT(h.hints(), ElementsAre("DAY 2"));

    h.show("upgradeScreen");
    h.clickButton("go");
    h.waitForScreen("gamemap");
    EXPECT_EQ(character.oilCharge, 0);
    EXPECT_EQ(character.day, 2);
    EXPECT_EQ(h.m.audio.playing(), TrackName("crossing"));
}

TEST(Day, CannotBePausedUntilItHasFadedInAndHandedOutItsKit) {
    Harness h;
    h.m.mutators.toggle("kitstarter");
    h.show("upgradeScreen");
    // Starting from day 1 avoids the character's first day, which opens with the assistant.
    h.m.roster.current().day = 1;
    h.clickButton("go");
    h.waitUntil([&] { return h.screen() == "gamefield"; });
    // The condition itself clicks, so pausing is tried again at every check. The first click that
    // works must find the fade complete and all five items handed out.
    h.waitUntil([&] {
        h.clickButton("pause");
        return h.screen() == "pausestate";
    });
    EXPECT_EQ(h.m.game.alphaGame, 1);
    EXPECT_EQ(h.m.item.pickedItems.size(), 5u);
}

TEST(RunEnd, DeathAndGivingUpLeadToTheHubAndSave) {
    for (const bool givesUp : {false, true}) {
        Arena h;
        h.key("b");
        // Both arms of a conditional must agree in type, so the assignment is cast to void to
        // match giveUp().
        givesUp ? h.giveUp() : void(h.m.player.health = 0);
        EXPECT_NEAR(h.waitForExit(), givesUp ? 5.9 : 8.5, 0.06);
        EXPECT_EQ(h.screen(), "upgradeScreen");
        EXPECT_EQ(h.restart()->m.roster.totalEnemyCounter, 1);
    }
}

TEST(RunEnd, UnlocksOneCharacterAtATimeAndThenShowsTheRunTime) {
    Arena h;
    h.m.game.speedrun = true;
    h.m.roster.totalEnemyCounter = 111;
    h.m.player.droneUnlock = true;
    // With every item already in the unlocked list, no item is left to be unlocked at the end of a
    // run.
    std::ranges::copy(ItemTag::all(), std::back_inserter(h.m.item.unlockedItems));

    std::vector<std::string> cards;
    for (int run = 0; run < 4; ++run) {
        // The counter restarts at 60 in each run, and five seconds of play make it 65, shown as
        // 00:01:05. It must stand still after death, or the wait for the reward screen would add
        // to it.
        h.m.game.speedrunCounter = 60;
        h.wait(5);
        h.m.player.health = 0;
        h.waitForScreen("rewardScreen");
        cards.push_back(h.m.game.rewardText);
        h.startRun();
    }
    // Three characters are due at once, yet each run hands out one. The time appears in the fourth
    // run, when none is left.
    EXPECT_THAT(cards, ElementsAre("NEW CHARACTER: Alien Observer", "NEW CHARACTER: Drone", "NEW CHARACTER: calendula",
                                   "Your Time: 00:01:05"));
}

TEST(RunEnd, TheLastWordsStayClearOfTheEnemyInEveryLanguage) {
    Harness h;
    for (const std::string_view lang : allLanguages) {
        for (const std::string_view line : loseText) {
            const std::string_view shown = Bio::locale(line, lang);
            // Centred on the canvas, on a plate 16 px wider on each side.
            EXPECT_LE(win_w / 2 + h.m.text.calculatorW(shown) / 2 + 16, Enemy::slot.x) << shown;
        }
    }
}

TEST(RunEnd, ACatHasNineLivesMore) {
    Arena h("cat");
    EXPECT_EQ(h.m.message.mutator.desc, "you have 9 lives only...");
    EXPECT_EQ(MutatorTag("cat")->textIn("ua"), "у тебе лише 9 життів...");
    // Each fall is undone within half a second, leaving one point of health and one life fewer.
    // Counting from 8/9 down to 0/9 makes nine revivals, and the tenth fall ends the run.
    for (int left = 8; left >= 0; --left) {
        h.m.player.health = 0;
        h.wait(0.5);
        EXPECT_EQ(h.m.player.health, 1);
        EXPECT_TRUE(h.shows(std::to_string(left) + "/9 lives"));
    }
    h.m.player.health = 0;
    h.waitForScreen("upgradeScreen");
}

TEST(RunEnd, AnyWoundKillsWhoeverHoldsTheShocker) {
    Arena h("shocker");
    // A single point is taken, so the player would survive this wound without the mutator.
    --h.m.player.health;
    h.step();
    EXPECT_TRUE(h.shows("shocked"));
    h.waitForScreen("upgradeScreen");
}

TEST(RunEnd, ThePauseButtonLeavesWithTheAvatarAndWithVictory) {
    for (const bool wins : {false, true}) {
        Arena h;
        const auto pause = std::ranges::find_if(h.m.clickable.allActionCaller, [](const ActionCaller& caller) {
            return caller.state == "gamefield" && caller.tag == "pause";
        });
        // Establishes that the button was there, so that its absence later is due to the death or
        // the victory.
        ASSERT_TRUE(pause->isShown());
        if (wins) {
            // Enemy 50 is the last one, so its death sets endOfGame instead of bringing another
            // enemy.
            h.meet(50);
            h.foe().health = 0;
            h.waitUntil([&] { return h.m.game.endOfGame; });
        } else {
            h.m.player.health = 0;
        }
        EXPECT_FALSE(pause->isShown());
        // The place where the button stood must be dead as well, not just empty to the eye.
        h.clickButton("pause");
        EXPECT_EQ(h.screen(), "gamefield");
    }
}

TEST(RunEnd, NothingUndoesTheBlast) {
    Arena h;
    // The backpack is held because it can revive the player, as the next test shows. Here the
    // blast goes off behind a pause page, and neither the key nor the way back may bring the
    // player to life.
    h.hold("backpack");
    h.cast("nuclearSpell");
    h.clickButton("pause");
    h.clickButton("location");
    h.waitUntil([&] { return !h.m.player.isAlive(); });
    h.key("q");
    h.clickButton("back");
    h.clickButton("return");
    h.waitForScreen("upgradeScreen");
}

TEST(RunEnd, AFallBehindAPausePageIsRevivedAndTheFightGoesOn) {
    Arena h;
    h.toughen();
    h.hold("backpack");
    h.cast("blade");
    h.clickButton("pause");
    h.clickButton("location");
    h.m.player.health = 0;
    // Ten seconds go by on the page with health at 0. One step after the return is enough to find
    // the player alive and on turn.
    h.wait(10);
    h.clickButton("back");
    h.clickButton("return");
    h.step();
    EXPECT_TRUE(h.m.player.isAlive() && h.isMyTurn());
}

TEST(RunEnd, LeavesNothingOfTheBattleRunning) {
    // Each scene leaves something different unfinished: a spell, the last enemy, a boss attack
    // with an offer and an open card, or a timer of the battle.
    const std::function<void(Arena&)> scenes[] = {
        [](Arena& h) { h.cast("downloadSpell"); },
        [](Arena& h) { h.cast("nuclearSpell"); },
        [](Arena& h) { h.meet(50); },
        [](Arena& h) {
            h.meet(11, false);
            h.m.enemy.bossAttack(h.m.enemy.allEnemies[0]);
            h.m.marker.initThree();
            h.m.message.initCard("Stats");
        },
        [](Arena& h) { h.m.game.gameTimer.after(2, [&h] { h.foe().health = 0; }); },
    };
    for (const auto& scene : scenes) {
        // The scenes have no names, so a failure is labelled with the index. The loop variable
        // must stay a reference, since the subtraction needs an address inside the array.
        SCOPED_TRACE(&scene - scenes);
        Arena h;
        h.m.roster.totalEnemyCounter = 111;
        h.waitForScreen("gamefield");
        scene(h);
        // Giving up by flag works the same way from any of the scenes, whatever they have on
        // screen.
        h.m.player.giveup = true;
        h.waitForExit();
        EXPECT_FALSE(h.m.audio.isMusicMuted());
        EXPECT_FALSE(h.m.game.dialogManager.isOpen());
        EXPECT_FALSE(h.m.message.card.isActivate);
        EXPECT_EQ(h.m.game.circ.r, 0);
        EXPECT_EQ(h.m.game.shoveTable.shoveParameter_tiles, 0);
        // From here on the battle is over, so any sound besides "out" would come from something
        // still running.
        h.sounds.clear();
        h.wait(3);
        EXPECT_THAT(h.sounds, ElementsAre("out"));

        h.click({640, 360});
        h.waitForScreen("upgradeScreen");
        h.startRun();
        // Fifteen seconds give a leftover timer time to reach the new run. The two-second timer of
        // the last scene, for instance, would kill the new enemy.
        h.wait(15);
        EXPECT_TRUE(h.isMyTurn());
        EXPECT_EQ(h.m.player.health, 12);
        EXPECT_FALSE(h.m.marker.isOffering());
    }
}

TEST(Campaign, FiftyEnemiesInTenPlacesLeadToTheEndingAndABestTime) {
    Arena h("botnet");
    // A million of damage and health lets each strike kill and no answer matter. The test never
    // strikes: with "botnet" on, the fight runs by itself.
    h.m.player.minDamage = h.m.player.maxDamage = h.m.player.health = 1e6;
    std::vector<std::string> places{"1 container"};
    h.waitUntil(
        [&] {
            const std::string place = h.m.game.currentLocation.str();
            // The condition also keeps the record. An entry is a number and a place, such as "5
            // city", so comparing its end adds a line when the place changes and not for every
            // enemy.
            if (!places.back().ends_with(place))
                places.push_back(std::to_string(h.m.player.enemyCounter) + " " + place);
            return h.screen() == "gamemap";
        },
        600);
    EXPECT_THAT(places, ElementsAre("1 container", "5 city", "10 excavator", "15 default", "20 mountains_sign",
                                    "25 sunset", "30 train", "35 antenna", "40 golf", "45 boom"));
    EXPECT_EQ(h.m.roster.totalEnemyCounter, 50);
    // Fifty enemies at a fee of 5 each make 250.
    EXPECT_EQ(h.m.roster.current().money, 50 * 5);

    // The restart happens as soon as the map appears, so the victory and its time must be saved
    // before the ending is played.
    const auto again = h.restart();
    const Character& saved = again->m.roster.getLegend("predator");
    EXPECT_TRUE(saved.finish);
    EXPECT_EQ(saved.speedrun, h.m.game.speedrunCounter);
    // Rules out a time of zero, which would satisfy the equality above if neither side had been
    // counted.
    EXPECT_GT(saved.speedrun, 200);
    h.waitForScreen("endOfGame");
}

}  // namespace k7
