/*
 * Sets up a run for spell tests and makes its chances predictable by moving the shared generator
 * on until the coming draws suit the test. A spell is created, the dice are loaded, and the click
 * on its cell uses those draws at once; waitForTurn then runs the game until the player may strike
 * again.
 */
#pragma once

#include <algorithm>

#include "abilities/item/item.hpp"
#include "abilities/spells/spellEffects.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/random.hpp"
#include "support/harness.hpp"

namespace k7 {

/// A run with round numbers: a sturdy player, and an enemy that hits for 1.
struct Caster : Harness {
    explicit Caster(double enemyHealth = 1000, CharacterName character = "predator") {
        startRun(character);
        m.player.health = 500;
        m.player.totalHealth = 600;
        m.player.spellDamage = 20;
        m.player.maxDamage = 15;
        // Shared ownership keeps the enemy readable after it has left the arena.
        enemy = m.enemy.allEnemies.front();
        enemy->health = enemy->totalHealth = enemyHealth;
        enemy->maxDamage = 1;
    }

    /// Skips draws until the next ones are as wanted.
    void loadDice(const std::function<bool(Random)>& isWanted) {
        while (!isWanted(m.random)) m.random.uniform();
    }
    void clickSpell(std::size_t index, bool succeeds = true) {
        // A cast fails when the draw from 1 to 20 is 10. The generator is passed by value, so
        // looking ahead uses up nothing.
        loadDice([&](Random next) { return (next(1, 20) != 10) == succeeds; });
        click(Spells::cell(index).centre());
    }
    void cast(SpellTag tag, bool succeeds = true) {
        m.spells.createSpell(tag);
        clickSpell(0, succeeds);
    }
    double waitForTurn() {
        return waitUntil([&] { return m.player.canAttack && !m.game.timeHold; });
    }
    void hold(ItemTag tag, int count = 1) {
        // Held but not activated, so effects that come with activation do not occur.
        for (int i = 0; i < count; ++i) m.item.createPickedItem(tag);
    }
    long heard(std::string_view sound) const { return std::ranges::count(sounds, sound); }

    /// The run's first.
    std::shared_ptr<LiveEnemy> enemy;
};

}  // namespace k7
