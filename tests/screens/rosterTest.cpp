/*
 * Drives the character carousel, the extras, the upgrade hub and the ending through simulated
 * input, then checks what a player would notice. A test builds its own Harness, shows a screen,
 * clicks canvas points or turns the wheel, lets simulated time pass, and reads hints, sounds, the
 * current screen and the model in h.m. Nothing is shared between tests. Where saving matters,
 * restart() yields a second harness, and the check reads that one.
 */
#include "battle/player/roster.hpp"

#include "battle/player/mutators.hpp"
#include "frame/game.hpp"
#include "services/audio.hpp"
#include "services/message.hpp"
#include "support/harness.hpp"

namespace k7 {

using testing::Contains;
using testing::ElementsAre;

TEST(Carousel, OnlyAnUnlockedCharacterInViewCanBePicked) {
    Harness h;
    // The counter is the left half of the progress hint for a locked character, hence "40/111"
    // below.
    h.m.roster.totalEnemyCounter = 40;
    h.m.roster.unlockCharacter("drone");
    h.show("chselect");

    h.click({614, 360});
    EXPECT_THAT(h.hints(), ElementsAre("reach 40/111 score"));
    // Still being able to change screens shows that this click started no exit, so nothing was
    // picked.
    h.click({1214, 360});
    EXPECT_TRUE(h.m.game.canChangeScreen());

    // Sounds are emptied so that the list counts wheel moves alone. Five turns give three sounds:
    // the last two find the carousel at its end. The point that gave the locked hint before now
    // holds the drone.
    h.sounds.clear();
    for (int turn = 0; turn < 5; ++turn) {
        h.wheel(2);
        h.wait(0.5);
    }
    EXPECT_THAT(h.sounds, ElementsAre("menu", "menu", "menu"));
    h.click({614, 360});
    h.waitForScreen("upgradeScreen");
    EXPECT_EQ(h.m.roster.currentCharacter, CharacterName("drone"));
}

TEST(Extras, MutatorsOpenAfterAWinAndAreOnOneAtATime) {
    Harness h;
    h.show("itemstore");
    constexpr Vec2 thirdCard{180, 500};
    h.click(thirdCard);
    EXPECT_FALSE(h.m.mutators.getActiveMutator());

    h.m.roster.getLegend("predator").finish = true;
    // Another mutator is switched on first, so the click has to turn "cat" on and "botnet" off in
    // one go.
    h.m.mutators.toggle("botnet");
    h.click(thirdCard);
    EXPECT_THAT(h.hints(), Contains("cat is enabled"));
    EXPECT_FALSE(h.m.mutators.isOn("botnet"));

    // The wheel brings a different card under the same point. Clicking it replaces "cat" with
    // "shocker", and the restart proves that the choice was saved.
    h.wheel(-5);
    h.click(thirdCard);
    EXPECT_FALSE(h.m.mutators.isOn("cat"));
    EXPECT_EQ(h.restart()->m.mutators.getActiveMutator(), MutatorTag("shocker"));
}

TEST(Extras, GoDoesNotLetANewPlayerPlayALockedCharacter) {
    Harness h;
    h.show("itemstore");
    h.clickButton("go");
    h.waitForScreen("upgradeScreen");
    EXPECT_EQ(h.m.roster.currentCharacter, CharacterName("predator"));
}

TEST(Hub, UpgradesCostMoreEachTime) {
    Harness h;
    h.show("upgradeScreen");
    Character& predator = h.m.roster.current();
    // Sets the purse, clicks the button of one row several times and returns what is left. Rows
    // are 80 px apart, so row 2 is clicked at y = 190.
    const auto buy = [&](int row, double money, int times) {
        predator.money = money;
        for (int i = 0; i < times; ++i) h.click({1050, 80.0 * row + 30});
        return predator.money;
    };

    // Money and hints have to be read together. Row 1 spends 5 of 12 and gives one HP hint, so its
    // second click bought nothing. Row 2 spends all 30 on three purchases, and row 3 spends 50 on
    // one.
    EXPECT_EQ(buy(1, 12, 2), 7);
    EXPECT_EQ(buy(2, 30, 3), 0);
    EXPECT_EQ(buy(3, 104, 2), 54);
    EXPECT_THAT(h.hints(), ElementsAre("HP: ++17", "DMG: +10", "DMG: +15", "DMG: +20", "RWRD:+10"));
    EXPECT_EQ(predator.minDamage, 4);
}

TEST(Hub, TwoClicksOnGoStartOneDayAndAnEmptyTankLeadsToTheMap) {
    Harness h;
    h.show("upgradeScreen");
    Character& predator = h.m.roster.current();
    // One charge pays for one day. If the second click counted too, the day would not stand at 1.
    predator.oilCharge = 1;
    h.clickButton("go");
    h.clickButton("go");
    h.wait(2);
    EXPECT_EQ(h.screen(), "gamefield");
    EXPECT_EQ(predator.day, 1);

    h.show("upgradeScreen");
    h.clickButton("go");
    h.waitForScreen("gamemap");
    EXPECT_EQ(predator.day, 1);
    EXPECT_EQ(h.m.audio.playing(), TrackName("crossing"));
}

TEST(Hub, ASpellsPanelTakesTheClickThatClosesIt) {
    Harness h;
    h.show("upgradeScreen");
    h.click({750, 450});
    EXPECT_EQ(h.m.message.spell.title, SpellTag("hpStealSpell"));
    // This click lands on the button but merely closes the panel, so two seconds later the hub is
    // still there.
    h.clickButton("go");
    h.wait(2);
    EXPECT_FALSE(h.m.message.spell.isActivate);
    EXPECT_EQ(h.screen(), "upgradeScreen");
}

TEST(Hub, ASpellsPanelOpenedOnTheWayOutDoesNotStayOverTheMap) {
    Harness h;
    h.show("upgradeScreen");
    h.click({960, 500});
    h.click({750, 450});
    // Without this assertion the final check would also pass if the panel had never opened.
    ASSERT_TRUE(h.m.message.spell.isActivate);
    h.waitForScreen("gamemap");
    EXPECT_FALSE(h.m.message.spell.isActivate);
}

TEST(Hub, TheGiftWaitsWhileTheScreenCannotSwitch) {
    Harness h;
    h.show("upgradeScreen");
    h.m.game.isBonus = true;
    // Five is the exact price of the first upgrade in row 1. That purchase keeps the screen busy,
    // so the click on the gift right after it must not use the gift up.
    h.m.roster.current().money = 5;
    h.click({1050, 110});
    h.step();
    h.click({440, 440});
    EXPECT_TRUE(h.m.game.isBonus);

    h.waitForScreen("upgradeScreen");
    h.click({440, 440});
    h.waitForScreen("opencase");
    EXPECT_FALSE(h.m.game.isBonus);
}

TEST(Ending, TheFirstWinBringsTheArchitectorAndLaterOnesTheProfile) {
    Harness h;
    // Plays the ending as a win or a loss and returns the seconds until another screen takes over.
    const auto playEnding = [&](bool hasWon) {
        h.m.game.endOfGame = hasWon;
        h.show("endOfGame");
        return h.waitUntil([&] { return h.screen() != "endOfGame"; });
    };

    EXPECT_NEAR(playEnding(true), 22, 0.1);
    EXPECT_EQ(h.screen(), "rewardScreen");
    EXPECT_EQ(h.m.game.rewardText, "NEW CHARACTER: Architector");
    // Read from a restarted game, so the unlock must already be saved while the reward is still on
    // show.
    EXPECT_FALSE(h.restart()->m.roster.isLocked("architector"));
    h.click({9, 9});
    EXPECT_NEAR(h.waitUntil([&] { return h.screen() == "upgradeScreen"; }), 2, 0.05);

    playEnding(true);
    EXPECT_EQ(h.screen(), "profile");
    playEnding(false);
    EXPECT_EQ(h.screen(), "upgradeScreen");
}

TEST(Ending, EveryClosingLineIsOneOrTwoSentences) {
    for (const CharacterType& character : characterTypes) {
        const std::string_view line = character.closingLine;
        int sentences = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const bool ends = line[i] == '.' || line[i] == '!' || line[i] == '?';
            // A mark counts when a space or the end of the line follows. "Wait... go!" therefore
            // has two sentences, as the first two dots are followed by another dot.
            if (ends && (i + 1 == line.size() || line[i + 1] == ' ')) ++sentences;
        }
        EXPECT_THAT(sentences, testing::AllOf(testing::Ge(1), testing::Le(2))) << character.tag;
    }
}

}  // namespace k7
