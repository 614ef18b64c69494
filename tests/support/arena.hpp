#pragma once

#include <algorithm>

#include "abilities/item/item.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/marker.hpp"
#include "battle/player/buffs.hpp"
#include "battle/player/mutators.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/random.hpp"
#include "support/harness.hpp"

namespace k7 {

/// A game in its first fight, with the moves that tests of the battle share.
class Arena : public Harness {
public:
    explicit Arena(std::uint64_t seed = 1) : Harness({.seed = seed}) { startRun(); }
    explicit Arena(MutatorTag mutator) {
        m.mutators.toggle(mutator);
        startRun();
    }

    LiveEnemy& foe() { return *m.enemy.allEnemies.at(0); }
    bool isMyTurn() const { return m.player.canAttack && !m.game.timeHold; }
    double waitForTurn() {
        return waitUntil([&] { return isMyTurn(); });
    }
    void strike() { click(foe().box().centre()); }
    /// Plays a whole turn, and gives its length.
    double playTurn() {
        strike();
        return waitForTurn();
    }
    /// Neither side will fall soon.
    void toughen() { m.player.health = m.player.totalHealth = foe().health = foe().totalHealth = 1e6; }
    /// Replaces the enemy by the run's n-th.
    void meet(int number) {
        m.enemy.clearArena();
        m.enemy.hierarchyIndex = number - 1;
        m.player.enemyCounter = number;
        m.enemy.createNext();
    }
    /// The same, until one comes that does or does not strike first.
    void meet(int number, bool strikesFirst) {
        do {
            m.marker.clear();
            meet(number);
        } while (m.enemy.enemyAttacks != strikesFirst);
    }
    void hold(ItemTag tag, int count = 1) {
        while (count-- > 0) m.item.createPickedItem(tag);
    }
    void cast(SpellTag tag) {
        m.spells.createSpell(tag);
        click(Spells::cell(0).centre());
    }
    void giveUp() {
        clickButton("pause");
        clickButton("leave battle");
    }

    bool shows(std::string_view hint) const { return std::ranges::count(hints(), hint) > 0; }
    double waitForHint(std::string_view hint) {
        return waitUntil([&] { return shows(hint); });
    }
    double waitForExit() {
        return waitUntil([&] { return screen() != "gamefield"; });
    }
};

}  // namespace k7
