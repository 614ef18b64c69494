/*
 * Plays one character's campaign from a fresh save to the ending, through clicks on a Harness.
 * playDay() shops, refuels when the charge is gone, and calls fight() about four times a second
 * until the battle screen closes. start() tears the game down and opens it again on the same save
 * folder, which is how the test sees whether progress was kept.
 */
#include "abilities/item/item.hpp"
#include "abilities/spells/spells.hpp"
#include "abilities/tutorialManager.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "frame/timeFormat.hpp"
#include "support/fuzz.hpp"
#include "support/harness.hpp"
#include "support/walker.hpp"

namespace k7 {
namespace {

/// Plays the predator's whole campaign. It looks at the game's state, but acts only through clicks and keys.
class Campaigner {
public:
    // The body runs after all members are built, so start() finds saves_ ready although it is
    // declared last.
    explicit Campaigner(std::uint64_t seed) : seed_(seed) { start(); }

    /// One day: shopping, refuelling if need be, and a run. True once that was won.
    bool playDay() {
        buyUpgrades();
        // With no charge left, the same button leads to the gamemap, and the wait for the
        // gamefield below would not be met.
        if (predator().oilCharge == 0) refuel();
        h->clickButton("go");
        h->waitUntil([&] { return h->screen() == "gamefield"; });
        while (h->screen() == "gamefield") {
            fight();
            h->wait(0.25);
            h->sounds.clear();
        }
        if (predator().finish) return true;

        if (h->screen() == "rewardScreen") h->click({640, 360});
        h->waitForScreen("upgradeScreen");
        return false;
    }

    /// Closes the program, starts it again and goes to the hub.
    void start() {
        // The old game goes before the new one opens the same folder, so the two do not share it.
        // Each start gets its own seed: seed 7 gives 7000, then 7001.
        h.reset();
        h = std::make_unique<Harness>(HarnessOptions{.seed = seed_ * 1000 + starts++, .saveFolder = saves_.path()});
        h->waitUntil([&] { return h->screen() != "intro" && h->m.game.isFullyShown(); });
        if (h->screen() == "langselect") {
            h->click({1088, 320});
            h->clickButton("back");
        }
        h->waitForScreen("mainmenu");
        h->click({580, 310});
        h->waitForScreen("chselect");
        h->click({214, 360});
        h->waitForScreen("upgradeScreen");
    }

    const Character& predator() const { return h->m.roster.getLegend("predator"); }

    std::unique_ptr<Harness> h;
    int starts = 0, refuels = 0, casts = 0;

private:
    void buyUpgrades() {
        for (const Character& me = predator();;) {
            // The reward pays for all the rest, so it is worth saving up for.
            const double wishes[] = {me.cost_hp, me.cost_dmg, me.cost_rew / 3};
            const double costs[] = {me.cost_hp, me.cost_dmg, me.cost_rew};
            const auto row = std::ranges::min_element(wishes) - wishes;
            // Stops as soon as the preferred row is too dear, even if another is affordable. With
            // costs of 30, 40 and 60 the wishes are 30, 40 and 20, so the reward is preferred and
            // 50 in hand is saved.
            if (me.money < costs[row]) return;
            h->click({1056, 112.0 + 80 * row});
            h->wait(0.2);
        }
    }

    void refuel() {
        h->clickButton("go");
        h->waitForScreen("gamemap");
        Walker(*h).refuel();
        h->clickButton("back");
        h->waitForScreen("upgradeScreen");
        ++refuels;
    }

    // Makes at most one click a call, in this order: dismiss what blocks play, catch an item,
    // cast, strike. Returning with the click also ends the loops before the lists they walk can
    // change.
    void fight() {
        const Modules& m = h->m;
        if (m.tutorialManager.isHelper || m.game.pause) return h->click({300, 20});
        for (const FallingItem& falling : m.item.allItems) {
            // Clear of the avatar and the bars, where the click would open a panel too.
            if (falling.y < 280 && falling.tag != "shocker" && m.item.pickedItems.size() < Item::maxHeld) {
                return h->click({falling.x, falling.y});
            }
        }
        if (!m.player.canAttack || m.game.timeHold || !m.player.isAlive()) return;
        for (std::size_t i = 0; i < m.spells.allSpells.size() && i < 11; ++i) {
            const Spell& spell = m.spells.allSpells[i];
            if (!spell.canUse || spell.tag == "nuclearSpell" || spell.tag == "hpStealSpell") continue;
            ++casts;
            return h->click(Spells::cell(i).centre());
        }
        h->click(Enemy::slot.centre());
    }

    std::uint64_t seed_;
    TempFolder saves_;
};

}  // namespace

TEST(Campaign, ANewPlayerFightsThroughToTheEnding) {
    Campaigner player(firstFuzzSeed());
    for (int day = 1; !player.playDay(); ++day) {
        ASSERT_LT(day, 200);
        if (day % 7 != 0) continue;
        // A copy, because start() destroys the game that the reference points into.
        const Character before = player.predator();
        player.start();
        ASSERT_EQ(player.predator().money, before.money);
        ASSERT_EQ(player.predator().day, day);
    }

    Harness& h = *player.h;
    h.waitForScreen("endOfGame");
    h.waitForScreen("rewardScreen");
    EXPECT_EQ(h.m.game.rewardText, "NEW CHARACTER: Architector");
    EXPECT_GT(player.refuels, 0);
    EXPECT_GT(player.casts, 0);
    EXPECT_GT(h.m.item.unlockedItems.size(), 10u);

    // Started once more, so that the checks below read the victory from the save.
    player.start();
    EXPECT_TRUE(player.predator().finish);
    EXPECT_GT(player.predator().speedrun, 0);
    EXPECT_FALSE(player.h->m.roster.isLocked("architector"));
    std::cout << "Won on day " << player.predator().day << ", after " << getSpeedrun(player.h->m.game.playtime)
              << " of play, " << player.refuels << " refuels and " << player.starts << " starts\n";
}

}  // namespace k7
