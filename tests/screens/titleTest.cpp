/*
 * Walks through the title screens, the menu and the settings by clicking fixed canvas points and
 * named buttons. The checks look at where a click leads, which sounds it makes and whether the
 * choice survives a restart. Some tests step into a battle, because the pause menu opens the same
 * option screens and has to get the player back to where they came from.
 */
#include "battle/player/player.hpp"
#include "frame/game.hpp"
#include "services/audio.hpp"
#include "services/clickable.hpp"
#include "support/harness.hpp"

namespace k7 {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Title, ANewPlayerPicksALanguageAndFindsItAgain) {
    Harness h;
    EXPECT_NEAR(h.waitUntil([&] { return h.screen() == "langselect"; }), 4, 0.05);
    EXPECT_THAT(h.sounds, IsEmpty());
    EXPECT_EQ(h.m.audio.playing(), TrackName("fragrant"));

    h.waitForScreen("langselect");
    // This point picks French, which is confirmed through the saved setting of the restarted game.
    h.click({576, 320});
    h.clickButton("back");
    h.waitForScreen("mainmenu");

    const auto again = h.restart();
    again->waitForScreen("mainmenu");
    EXPECT_EQ(again->m.game.lang, "fr");
}

TEST(Title, EveryEntryOfTheMenuLeadsToItsScreenAndBack) {
    const struct {
        Vec2 at;
        Gamestate screen;
    } entries[] = {{{560, 310}, "chselect"},  {{560, 390}, "itemstore"}, {{560, 470}, "secrets"},
                   {{560, 550}, "credits"},   {{1150, 470}, "toprank"},  {{1150, 580}, "settings"},
                   {{190, 570}, "langselect"}};
    Harness h;
    h.show("mainmenu");
    // One harness serves the whole table, so each "back" must really return to the menu before the
    // next entry can be reached.
    for (const auto& [at, screen] : entries) {
        h.click(at);
        h.waitForScreen(screen);
        h.clickButton("back");
        h.waitForScreen("mainmenu");
    }
}

TEST(Title, AButtonSoundsOnceAsThePointerEntersIt) {
    Harness h;
    h.show("credits");
    const auto soundsAfterMovingTo = [&](Vec2 point) {
        h.sounds.clear();
        h.moveTo(point);
        h.wait(0.2);
        return h.sounds;
    };
    EXPECT_THAT(soundsAfterMovingTo({30, 40}), ElementsAre("perc"));
    // Still inside the same button, so there is no new entry and no sound. The change to "profile"
    // puts a back button under the resting pointer, which must stay silent too.
    EXPECT_THAT(soundsAfterMovingTo({40, 40}), IsEmpty());
    h.m.game.setState("profile");
    EXPECT_THAT(soundsAfterMovingTo({40, 40}), IsEmpty());

    // "indietro" reaches further than "back".
    EXPECT_THAT(soundsAfterMovingTo({190, 40}), IsEmpty());
    // The pointer does not move this time. The longer Italian word widens the button until it
    // covers x = 190, and that counts as entering it.
    h.m.game.lang = "it";
    EXPECT_THAT(soundsAfterMovingTo({190, 40}), ElementsAre("perc"));
}

TEST(Title, TheFullscreenSwitchFollowsTheWindowAndIsOnlyOnDesktops) {
    Harness h;
    // The window is switched before the screen opens, so the box has to show the window's real
    // state.
    h.platform.window.setFullscreen(true);
    h.show("settings");
    EXPECT_TRUE(h.m.clickable.allCheckBoxes[2].isActivate());
    h.click({860, 330});
    EXPECT_FALSE(h.platform.window.isFullscreen());
    EXPECT_THAT(h.consoleLines(), ElementsAre("Fullscreen: false"));

    Harness phone({.os = "Android"});
    phone.show("settings");
    phone.click({860, 330});
    EXPECT_FALSE(phone.m.game.isConsoleUnlock);
}

TEST(Title, AClickOnTheEdgeBetweenTwoButtonsFollowsOnlyTheFirst) {
    Harness h;
    h.show("upgradeScreen");
    // The point lies on the border of two buttons. The wait gives a second click action time to
    // take effect before the screen is checked.
    h.click({1027, 500});
    h.wait(2);
    EXPECT_EQ(h.screen(), "profile");

    h.startRun();
    h.clickButton("pause");
    h.click({500, 493});
    EXPECT_EQ(h.screen(), "langselect");
    // Giving up is the neighbouring choice, and it would end the run if the same click reached it.
    EXPECT_FALSE(h.m.player.giveup);
}

TEST(Title, OptionsOpenedFromThePauseMenuReturnThereAtOnce) {
    Harness h;
    h.startRun();
    h.clickButton("pause");
    for (const char* page : {"settings", "language"}) {
        h.clickButton(page);
        h.clickButton("back");
        // No time passes between the click and this check, so the return may not go through a
        // fade.
        EXPECT_EQ(h.screen(), "pausestate");
    }
}

}  // namespace k7
