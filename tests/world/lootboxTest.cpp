/*
 * Opens lootbox cases on screen and checks the running line of prizes, the sounds and what is
 * saved. The eighth entry of the line is the prize from the start, so a test can read it early, or
 * shuffle through win until the wanted one is there. isNext turns true once the prize is given and
 * the screen may be left.
 */
#include "world/lootbox.hpp"

#include <algorithm>

#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "support/harness.hpp"
#include "world/hat.hpp"
#include "world/trail.hpp"

namespace k7 {
namespace {

using testing::ElementsAre;

constexpr Vec2 closedBox{640, 364}, openBox{640, 552};

/// Shuffles until that prize is the eighth of the line, and opens the case.
void win(Harness& h, std::string_view title) {
    // A title that no shuffle puts eighth would keep the loop below going forever.
    Lootbox& lootbox = h.m.lootbox;
    do lootbox.init();
    while (lootbox.prizeLine[7].title != title);
    h.show("opencase");
    h.click(closedBox);
    h.waitUntil([&] { return lootbox.isNext; });
}

TEST(Lootbox, TheLineTicksDownToItsEighthEntryAndCannotBeLeftBeforeTheAward) {
    Harness h;
    Lootbox& lootbox = h.m.lootbox;
    h.show("opencase");
    h.wait(1);
    EXPECT_EQ(lootbox.titleText, "tap to open!");
    EXPECT_EQ(lootbox.prizeLine.size(), 48u);
    // Copied before the line starts to tick and change.
    const std::string prize(lootbox.prizeLine[7].title);

    h.click(closedBox);
    h.wait(4);
    // Neither click may cut the line short or leave the screen before the prize is given.
    h.click(openBox);
    h.clickButton("play");
    h.wait(6.2);
    EXPECT_EQ(lootbox.titleText, prize);
    EXPECT_EQ(h.screen(), "opencase");
    EXPECT_NEAR(h.waitUntil([&] { return lootbox.isNext; }), 1.8, 0.05);
    EXPECT_EQ(std::ranges::count(h.sounds, "case"), 33);
    EXPECT_EQ(std::ranges::count(h.sounds, "ferncase"), 1);

    h.clickButton("trails");
    h.waitForScreen("trailstate");
}

TEST(Lootbox, AButtonThatAppearsUnderTheRestingPointerIsSilent) {
    Harness h;
    h.show("opencase");
    h.click(closedBox);
    h.moveTo({1000, 530});
    h.wait(0.2);
    // Drops what the pointer's own move may have sounded, so that only the button's appearance is
    // judged.
    h.sounds.clear();
    h.waitUntil([&] { return h.m.lootbox.isNext; });
    h.wait(0.5);
    EXPECT_EQ(std::ranges::count(h.sounds, "perc"), 0);
}

TEST(Lootbox, EveryKindOfPrizeIsAnnouncedAndSaved) {
    Harness h;
    Lootbox& lootbox = h.m.lootbox;
    h.m.roster.currentCharacter = "predator";
    Character& predator = h.m.roster.current();
    predator.reward = 10;
    // From 1, the +5 below would make 6, but the saved charge is 5.
    predator.oilCharge = 1;

    win(h, "Money");
    EXPECT_THAT(predator.money, testing::AllOf(testing::Ge(5), testing::Le(40)));
    EXPECT_EQ(lootbox.titleText, "Money: +$" + num(predator.money));
    EXPECT_EQ(lootbox.titleDesc, "money added to predator");
    win(h, "Oil");
    EXPECT_EQ(lootbox.titleText, "Oil: +5");
    win(h, "Meow");
    // Won twice, the trail is still saved once.
    win(h, "Meow");
    EXPECT_EQ(lootbox.titleDesc, "Trails");
    win(h, "build");
    EXPECT_EQ(lootbox.titleDesc, "Hats");

    const auto again = h.restart();
    EXPECT_EQ(again->m.roster.getLegend("predator").money, predator.money);
    EXPECT_EQ(again->m.roster.getLegend("predator").oilCharge, 5);
    EXPECT_THAT(again->m.trail.playerEquips, ElementsAre(TrailTag("Meow")));
    EXPECT_THAT(again->m.hat.playerEquips, ElementsAre(HatTag("build")));
}

}  // namespace
}  // namespace k7
