/*
 * Checks the frame around the screens: fades, the clock, the item panel, and how the canvas
 * reaches the window. The timing tests start something and measure with waitUntil() how long the
 * game takes to respond. Recorded sounds show whether a fade ran once or twice, and the drawing
 * tests compare pixels of screenshots.
 */
#include "frame/cards.hpp"
#include "frame/game.hpp"
#include "services/hint.hpp"
#include "services/message.hpp"
#include "support/harness.hpp"

namespace k7 {
namespace {

using testing::ElementsAre;

// Adds up the differences of the three colour channels and ignores alpha.
bool isNear(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.03;
}

}  // namespace

TEST(Frame, AFadedSwitchTakesItsTimeAndFadesBackInOnce) {
    Harness h;
    h.show("mainmenu");
    h.sounds.clear();

    ASSERT_TRUE(h.m.game.screenChange("credits"));
    EXPECT_FALSE(h.m.game.screenChange("settings"));
    EXPECT_NEAR(h.waitUntil([&] { return h.screen() == "credits"; }), 0.7, 0.02);
    EXPECT_NEAR(h.waitUntil([&] { return h.m.game.alphaGame == 1; }), 1, 0.04);
    h.wait(3);
    EXPECT_THAT(h.sounds, ElementsAre("uprise", "out"));
}

TEST(Frame, TheDarkFrameBetweenTwoFadesStartsNeitherASwitchNorASecondFadeIn) {
    Harness h;
    h.show("credits");
    h.clickButton("back");
    h.waitUntil([&] { return h.screen() == "mainmenu"; });
    EXPECT_FALSE(h.m.game.screenChange("settings"));

    // Opened at the dark moment between the two fades, when the panel must not make either of them
    // start over.
    h.m.message.initItem("jar", {});
    h.sounds.clear();
    h.wait(5);
    EXPECT_THAT(h.sounds, ElementsAre("menu", "out"));
}

TEST(Frame, AJumpIntoABattleDuringAFadeStillShowsIt) {
    Harness h;
    h.wait(0.5);
    h.m.game.setState("upgradeScreen");
    h.m.game.setState("gamefield");
    h.wait(1.1);
    EXPECT_TRUE(h.m.game.isFullyShown());
}

TEST(Frame, AGlidingHintHoldsAFadedSwitchBack) {
    Harness h;
    h.show("profile");
    h.m.hint.createHint("x", 30);
    h.step();
    EXPECT_NEAR(h.waitUntil([&] { return h.m.game.canChangeScreen(); }), 1.5, 0.04);
}

TEST(Frame, AStallMovesTheGameByAnEighthOfASecond) {
    Harness h;
    // Each 30-second step counts as 0.125 seconds, and 16 of them make 2. An eighth is exact in
    // binary, so the sum can be compared with equality.
    for (int frame = 0; frame < 16; ++frame) h.step(30);
    EXPECT_EQ(h.m.game.playtime, 2);
}

TEST(Frame, TheItemPanelStopsPlayButNotThePlayTime) {
    Harness h;
    h.show("profile");
    h.m.hint.createHint("x", 30);
    h.m.cards.showInfoFact("a", "b");
    const double playtime = h.m.game.playtime;

    h.m.message.initItem("jar", {});
    h.wait(2.5);
    EXPECT_THAT(h.hints(), ElementsAre("x"));
    EXPECT_EQ(h.m.cards.infoFact.y, -256);
    EXPECT_GE(h.m.game.playtime, playtime + 2);

    h.wait(1.2);
    EXPECT_THAT(h.hints(), ElementsAre("jar"));
}

TEST(Frame, TheCanvasIsFittedAgainWhenTheWindowChanges) {
    Harness h;
    h.show("langselect");

    // The 1280 by 720 canvas shrinks by 0.8 to a height of 576, which leaves bands of 96 above and
    // below: y 90 is in the band, y 560 in the picture.
    h.platform.window.resize(1024, 768);
    const Screenshot shot = h.shot();
    EXPECT_TRUE(isNear(shot.at(512, 90), palette::plum));
    EXPECT_FALSE(isNear(shot.at(512, 560), palette::plum));

    h.platform.window.resize(2400, 1080);
    // Here the scale is 1.5 and the side bands are 240 wide, so canvas point (448, 320) lies at
    // (912, 480). Button 2 must not choose a language.
    h.app.mousepressed({240 + 1.5 * 448, 1.5 * 320}, 2);
    EXPECT_EQ(h.m.game.lang, "eng");
    h.app.mousepressed({240 + 1.5 * 448, 1.5 * 320}, leftButton);
    EXPECT_EQ(h.m.game.lang, "de");
}

TEST(Frame, NightVisionTakesTheRedOutOfThePicture) {
    Harness h;
    h.show("credits");
    const Color plain = h.shot().at(640, 600);
    h.m.game.isGreenMode = true;
    EXPECT_TRUE(isNear(h.shot().at(640, 600), {0, plain.g * 0.7, plain.b * 0.3}));
}

TEST(Frame, EveryScreenPaintsTheWholeCanvas) {
    Harness h;
    h.show("credits");
    for (const Gamestate screen : Gamestate::all()) {
        // Covers the canvas in magenta first, so whatever a screen leaves unpainted still shows
        // it.
        h.m.graphics.beginFrame();
        h.m.graphics.fillRect(wholeCanvas, {1, 0, 1});
        h.m.graphics.present({});
        h.m.game.setState(screen);
        h.step();
        const Screenshot shot = h.shot();
        int bare = 0;
        for (int y = 0; y < shot.height; y += 9) {
            for (int x = 0; x < shot.width; x += 9) bare += isNear(shot.at(x, y), {1, 0, 1});
        }
        EXPECT_EQ(bare, 0) << screen.view();
    }
}

}  // namespace k7
