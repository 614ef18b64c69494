/*
 * Opens the item, spell and character panels by clicks and calls, and follows two separate locks:
 * m.game.pause, which stops play, and message.windowBlock, which keeps other panels shut. A panel
 * needs about a second to rise or leave, so a wait of 1.1 s means it has arrived, and shorter
 * waits act on it while it moves.
 */
#include "services/message.hpp"

#include "abilities/itemFixture.hpp"

namespace k7 {
namespace {

using testing::Contains;
using testing::IsEmpty;

class Panels : public ItemFixture {
protected:
    // Takes the flag by reference, so that it is read anew after each frame; a copy would never
    // change. Past 1.1 s waitUntil() throws and ends the test.
    void waitUntilClosed(const bool& isActivate) {
        h.waitUntil([&] { return !isActivate; }, 1.1);
    }

    static constexpr Vec2 firstHeld{96, 628}, insidePanel{640, 60};
    Message& message = m.message;
};

TEST_F(Panels, ANewItemsCardStopsTheTurnForThreeSecondsWhateverIsClicked) {
    h.click(enemy().box().centre());
    message.initItem("jar", {});
    h.wait(1.5);
    h.click(nowhere);
    // 1.5 s have passed already, so 1.5 more make the three seconds: the click in between
    // shortened nothing. The tolerance of 0.06 s is a few frames.
    EXPECT_NEAR(h.waitUntil([&] { return !m.game.pause; }), 1.5, 0.06);
    EXPECT_EQ(enemy().health, 1000);
    EXPECT_THAT(h.hints(), Contains("jar"));
}

TEST_F(Panels, ANewItemsCardGoesAtAClickOutsideWhileAnotherPanelHoldsTheLock) {
    h.click(player.box().centre());
    h.wait(1.1);
    ASSERT_TRUE(message.windowBlock);
    message.initItem("jar", {});
    h.wait(0.4);
    h.sounds.clear();
    // On the stats card, beside the rising item card.
    h.click({1200, 100});
    // The second is counted from the click, so the card left early instead of using up its three
    // seconds.
    EXPECT_NEAR(h.waitUntil([&] { return !m.game.pause; }), 1, 0.06);
    EXPECT_FALSE(message.item.isActivate);
    // 720 is the place of a closed panel, and 0 that of an open one.
    EXPECT_EQ(message.item.y, 720);
    EXPECT_THAT(h.hints(), Contains("jar"));
    // Its own way out, which was still to come, ends nothing again.
    h.wait(3);
    // The list was cleared before the click, so one "menu" means that the card closed once.
    EXPECT_EQ(std::ranges::count(h.sounds, "menu"), 1);
    // The card below keeps its lock, so a click beside it still closes it.
    EXPECT_TRUE(message.card.isActivate);
    h.click(nowhere);
    waitUntilClosed(message.card.isActivate);
    EXPECT_FALSE(message.windowBlock);
}

TEST_F(Panels, AHeldItemsPanelPausesUntilAClickOutsideIt) {
    m.item.createPickedItem("pawn", 3);
    h.click(firstHeld);
    h.wait(1.1);
    EXPECT_EQ(message.item.bonus, "+3 dmg");
    h.click(insidePanel);
    // Longer than the three seconds after which a new item's card goes by itself.
    h.wait(5);
    EXPECT_TRUE(m.game.pause);

    h.click(nowhere);
    waitUntilClosed(message.item.isActivate);
    EXPECT_FALSE(m.game.pause);
    EXPECT_EQ(held().size(), 1u);
}

TEST_F(Panels, OneOpenPanelKeepsTheOthersShut) {
    give("pawn");
    h.click(player.box().centre());
    h.wait(1.1);
    EXPECT_TRUE(message.card.isActivate);
    EXPECT_FALSE(m.game.pause);

    message.initSpell("uzi", "rattles");
    // This click opens no item panel, but it lies outside the card and so begins to close it. That
    // is why no further click comes before the wait.
    h.click(firstHeld);
    EXPECT_FALSE(message.spell.isActivate);
    EXPECT_FALSE(message.item.isActivate);
    waitUntilClosed(message.card.isActivate);

    message.initSpell("uzi", "rattles");
    h.wait(0.3);
    EXPECT_TRUE(message.spell.isActivate);
    h.click(nowhere);
    waitUntilClosed(message.spell.isActivate);
    EXPECT_FALSE(message.windowBlock);
}

TEST_F(Panels, ACatchBetweenTwoClosingClicksLeavesNothingLocked) {
    give("pawn");
    h.click(firstHeld);
    h.wait(1.1);
    h.click(nowhere);
    h.wait(0.5);
    // The panel is halfway out by now, and a second click must not start its closing anew.
    h.click(nowhere);
    waitUntilClosed(message.item.isActivate);

    message.initItem("jar", {});
    h.wait(1.5);
    EXPECT_TRUE(m.game.pause);
    EXPECT_EQ(message.item.y, 0);
    // Together 3.1 s, just past the card's three seconds.
    h.wait(1.6);
    EXPECT_FALSE(m.game.pause);
    h.click(firstHeld);
    EXPECT_TRUE(message.item.isActivate);
}

TEST_F(Panels, ThrowPressedWhileThePanelStillRisesThrowsAndPlayGoesOn) {
    give("pawn");
    h.click(firstHeld);
    // By now it looks fully open.
    h.wait(0.7);
    h.click(message.throwBox().centre());
    h.wait(2);
    EXPECT_FALSE(m.game.pause);
    EXPECT_THAT(held(), IsEmpty());
}

}  // namespace
}  // namespace k7
