/*
 * Presses the options of the kick menu by handing fixed points straight to Ui::collision(),
 * without the game's own click handling. The Ui belongs to the fixture but works on the modules of
 * an Arena whose fight has already begun.
 */
#include "services/ui.hpp"

#include "frame/cards.hpp"
#include "support/arena.hpp"

namespace k7 {
namespace {

struct KickMenu : testing::Test {
    KickMenu() {
        ui.initKickMenu();
        ui.kickMenuVisible = true;
    }
    void press(Vec2 option) { ui.collision(option); }

    static constexpr Vec2 back{500, 270}, kick{500, 366}, miss{500, 462}, mp3{500, 558};
    // Has to stay above player and ui, which are initialised from its modules.
    Arena h;
    Player& player = h.m.player;
    Ui ui{h.m};
};

}  // namespace

TEST_F(KickMenu, PutsTheWeaponAwayAndArmsItAgainUnlessDizzy) {
    press(miss);
    press(miss);
    h.m.buffs.createBuff({"dizziness", 1, [] {}});
    press(kick);
    EXPECT_TRUE(h.shows("Dizzy"));
    // Dizziness refuses the kick, so the damage stays at the 0 that "miss" left.
    EXPECT_EQ(player.maxDamage, 0);

    h.m.buffs.removeAllBuffs();
    press(kick);
    EXPECT_EQ(player.minDamage, 1);
    EXPECT_EQ(player.maxDamage, 5);
    for (const Ui::Option& option : ui.kickMenu) EXPECT_EQ(option.isPressed, option.text == "kick");
}

TEST_F(KickMenu, BackLeavesOnlyThePetForm) {
    player.bufferPlayer = {.totalHealth = 30, .health = 20, .minDamage = 2, .maxDamage = 3};
    press(back);
    // Without the pet form the buffered health of 20 is not taken over.
    EXPECT_EQ(player.health, 12);
    player.isPet = true;
    press(back);
    EXPECT_EQ(player.health, 20);
    EXPECT_FALSE(player.isPet);
}

TEST_F(KickMenu, ChangesTheSongOnlyOnThePlayersTurnAndBetweenCards) {
    auto& card = h.m.cards.musicFact;
    card.desc.clear();
    press(mp3);
    h.wait(6);
    h.strike();
    press(mp3);
    // Still empty after two presses: the first came right at the start of the fight, the second
    // during a strike.
    EXPECT_EQ(card.desc, "");
    h.waitForTurn();
    press(mp3);
    EXPECT_NE(card.desc, "");
    EXPECT_TRUE(card.isTweening);
}

}  // namespace k7
