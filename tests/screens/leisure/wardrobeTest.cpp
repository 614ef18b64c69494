/*
 * Plays the trail and hat screens through clicks at fixed canvas points and judges them by the
 * sounds made and by what is worn afterwards. Ownership is set up directly through equip, and the
 * choice is then made on the screen or written to worn. Further tests follow the way back out of
 * the hat screen, carry the wardrobe through a save and a restart, feed it a damaged save, and
 * read pixels to see where a hat is drawn.
 */
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/table.hpp"
#include "services/audio.hpp"
#include "services/data.hpp"
#include "support/harness.hpp"
#include "world/hat.hpp"
#include "world/trail.hpp"

namespace k7 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Canvas points shared by both screens; they have to move along with the layout.
constexpr Vec2 firstCell{128, 196}, takeOff{752, 532};

/// The sounds that one click makes.
std::vector<std::string> soundsOf(Harness& h, Vec2 point) {
    // Drops what earlier clicks and screen changes have played, so that only this click counts.
    h.sounds.clear();
    h.click(point);
    return h.sounds;
}

TEST(Wardrobe, OnlyAnOwnedTrailCanBeChosen) {
    Harness h;
    h.m.trail.equip("Traffic Sign");
    h.show("trailstate");

    // With nothing worn there is nothing to take off, hence no sound.
    EXPECT_THAT(soundsOf(h, takeOff), IsEmpty());
    // This trail is not owned: the click is answered with a sound but puts nothing on.
    EXPECT_THAT(soundsOf(h, firstCell), ElementsAre("type"));
    EXPECT_FALSE(h.m.trail.texture());

    EXPECT_THAT(soundsOf(h, {208, 564}), ElementsAre("menu"));
    EXPECT_EQ(h.m.trail.title(), "Traffic Sign");
    EXPECT_EQ(h.m.trail.texture(), h.m.texture("trails/traffic"));

    EXPECT_THAT(soundsOf(h, takeOff), ElementsAre("type"));
    EXPECT_EQ(h.m.trail.title(), "");
}

TEST(Wardrobe, AHatMustBeOwnedAndNeedsAHeadThatWearsIt) {
    constexpr Vec2 buildCell{128, 380};
    Harness h;
    h.m.hat.equip("build");
    h.show("hatstate");
    // Unlike a trail, a hat that is not owned gives no sound at all.
    EXPECT_THAT(soundsOf(h, firstCell), IsEmpty());
    EXPECT_THAT(soundsOf(h, takeOff), IsEmpty());

    // The hat is owned, but this character cannot wear one, so the same click that works for the
    // next character does nothing.
    h.m.roster.currentCharacter = "calendula";
    EXPECT_THAT(soundsOf(h, buildCell), IsEmpty());
    EXPECT_FALSE(h.m.hat.worn);

    h.m.roster.currentCharacter = "predator";
    EXPECT_THAT(soundsOf(h, buildCell), ElementsAre("menu"));
    EXPECT_EQ(h.m.hat.title(), "build");
    EXPECT_THAT(soundsOf(h, takeOff), ElementsAre("type"));
    EXPECT_FALSE(h.m.hat.worn);
}

TEST(Wardrobe, TheHatScreenLeadsBackToWhereThePlayerCameFrom) {
    Harness h;
    // The bag can be opened while the map fades into the closet.
    const Gamestate origins[] = {"gamemap", "chselect", "inventory"};
    for (const Gamestate from : origins) {
        h.show(from);
        h.show("hatstate");
        h.clickButton("back");
        h.waitForScreen(from, 3);
    }
    // The last way in was from the inventory, so the map button must lead to the map and not back
    // there.
    h.show("hatstate");
    h.clickButton("map");
    h.waitForScreen("gamemap", 3);
    EXPECT_EQ(h.m.audio.playing(), TrackName("crossing"));
}

TEST(Wardrobe, PrizesAndChoicesOutlastARestart) {
    Harness h;
    // A trail given twice is kept once, at its first place. The one worn is not the last one
    // given, so the restart cannot get it right by taking the newest.
    for (const TrailTag trail : {TrailTag("Meow"), TrailTag("Log"), TrailTag("Meow")}) h.m.trail.equip(trail);
    h.m.hat.equip("night vision");
    h.m.trail.worn = TrailTag("Log");
    h.m.hat.worn = HatTag("night vision");
    h.m.data.saveData();

    const auto again = h.restart();
    EXPECT_THAT(again->m.trail.playerEquips, ElementsAre(TrailTag("Meow"), TrailTag("Log")));
    EXPECT_THAT(again->m.hat.playerEquips, ElementsAre(HatTag("night vision")));
    EXPECT_EQ(again->m.trail.title(), "Log");
    EXPECT_EQ(again->m.hat.title(), "night vision");
}

TEST(Wardrobe, UnknownTitlesInASaveArePassedOver) {
    Harness h;
    // Mixes unknown names with values of the wrong kind: a number within the list, a truth value
    // for a title, and text in place of a list. Only the known trail may come through.
    const TablePtr datafile = Table::make({{"trail_title", "Comet"},
                                           {"playerEquips", Table::make({{1, "Comet"}, {2, 7}, {3, "Note"}})},
                                           {"currentHat", true},
                                           {"hatEquips", "cap"}});
    h.m.trail.restore(*datafile);
    h.m.hat.restore(*datafile);
    EXPECT_THAT(h.m.trail.playerEquips, ElementsAre(TrailTag("Note")));
    EXPECT_THAT(h.m.hat.playerEquips, IsEmpty());
    EXPECT_FALSE(h.m.trail.worn || h.m.hat.worn);
}

TEST(Wardrobe, AHatStaysOnTheHeadOfAScaledAndTurnedCharacter) {
    Harness h;
    h.m.hat.worn = HatTag("cylinder");
    // Whether the crown of the hat, 16 px above the character's picture, is drawn at that point.
    const auto isHatAt = [&](CharacterName wearer, Look look, int x, int y) {
        // The hat is drawn alone on white, without its wearer, so any other colour at the point
        // belongs to the hat.
        Graphics& graphics = h.m.graphics;
        graphics.beginFrame();
        graphics.fillRect(wholeCanvas, white);
        h.m.hat.draw(wearer, 600, 300, look);
        graphics.present({});
        return graphics.screenshot().at(x, y) != white;
    };
    // The point lies 64 right of and 16 above the place of drawing. Scaled by 3 that is 192 and
    // 48, giving 792 and 252; turned by half a circle it is 64 left and 16 below, giving 536 and
    // 316.
    EXPECT_TRUE(isHatAt("predator", {}, 664, 284));
    EXPECT_TRUE(isHatAt("predator", {.sx = 3, .sy = 3}, 792, 252));
    EXPECT_TRUE(isHatAt("predator", {.r = pi}, 536, 316));
    // A character without a place for hats gets none drawn, even while one is worn.
    EXPECT_FALSE(isHatAt("kibo", {}, 664, 284));
}

}  // namespace
}  // namespace k7
