// Spells that change the terms of the fight instead of dealing a hit.

#include <algorithm>
#include <cmath>

#include "abilities/spells/spellScripts.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/player/roster.hpp"

namespace k7 {

// Not a coroutine itself: it hands back the script that `swapWithEnemy` creates, with member
// pointers choosing which pair of numbers changes hands.
Script SpellScripts::scan_spell() {
    return swapWithEnemy(&Player::health, &LiveEnemy::health, "health swap");
}

Script SpellScripts::scan2_spell() {
    return swapWithEnemy(&Player::maxDamage, &LiveEnemy::maxDamage, "damage swap");
}

// The frame copies the view `title` but not its characters, so the text must outlive the waits.
// Both callers pass literals.
Script SpellScripts::swapWithEnemy(double Player::*own, double LiveEnemy::*theirs, std::string_view title) {
    co_await wait(0.5);
    m.enemy.hurt = true;
    co_await wait(0.5);
    // Either side may have fallen meanwhile, and must not hand its death to the other.
    if (LiveEnemy* enemy = target(); enemy && enemy->health > 0 && m.player.isAlive()) {
        // With 30 on the player's side and 80 on the enemy's, the player ends with 80 and the
        // enemy with 30. The captions are read after the swap and so show the new values.
        std::swap(m.player.*own, enemy->*theirs);
        say("=" + num(m.player.*own), 60, atAvatar());
        say("= " + num(enemy->*theirs), 60, atSlot());
        say(std::string(title), 60);
    }
    // Outside the branch, so that the script still reaches `finish()` when a side has fallen and
    // nothing was swapped.
    sound("type");
    co_await wait(1);
    co_await finish();
}

Script SpellScripts::hpSteal_spell() {
    co_await wait(0.5);
    say("+" + num(m.player.basicChance * 100) + "% HP", 50);
    m.enemy.hurt = true;
    co_await wait(0.5);
    // Worked out once, before the strike lowers the enemy's health, so that both sides move by the
    // same number. At a chance of 0.2, 47 health gives ceil(9.4) = 10. A missing target or health
    // below zero gives 0.
    const double stolen = target() ? std::ceil(std::max(0.0, target()->health) * m.player.basicChance) : 0;
    strike(stolen);
    m.player.gainHealth(stolen);
    say("+" + num(stolen), 60, atAvatar());
    say("-" + num(stolen), 60, atSlot());
    sound("type");
    co_await wait(1);
    co_await finish();
}

Script SpellScripts::mesmerism_spell() {
    constexpr SpellTag spell = "mesmerismSpell";
    // A reference into the player, so the growth below carries over to the next cast.
    double& cut = m.player.alienObserverChance;
    // Counted in whole percent, since five steps of 0.1 fall short of the full cut.
    const double percent = std::round(cut * 100);
    co_await wait(0.5);
    const bool backfires = m.random(1, 30) > 26;
    if (backfires) {
        say("WTF?!", 50, atSlot());
        sound("moo");
    } else {
        m.hint.createImageHint("-" + num(percent) + "% dmg", m.spells.spellIcons["mesmerismSpell"], 50, atSlot());
        sound("ink");
    }
    m.enemy.hurt = true;
    co_await wait(0.5);
    // A backfire is tested first and leaves `cut` as it was. A full cut comes next, and just the
    // ordinary case makes the following cast stronger.
    if (LiveEnemy* enemy = target(); enemy && backfires) {
        enemy->maxDamage *= spell->factor;
    } else if (enemy && percent >= 100) {
        enemy->maxDamage = 0;
    } else if (enemy) {
        // Uses the old `cut`, before it grows. At 0.5, a maximum of 21 loses ceil(10.5) = 11 and
        // keeps 10.
        enemy->maxDamage -= std::ceil(enemy->maxDamage * cut);
        cut = (percent + spell->amount) / 100;
        say("+" + num(spell->amount) + "%", 50, at({m.player.x, m.player.y + Player::h}));
        sound("ink");
    }
    co_await wait(1);
    co_await finish();
}

Script SpellScripts::harvest_spell() {
    co_await wait(1);
    // By index, since items may be caught or thrown meanwhile.
    std::size_t reaped = 0;
    // The size is read anew on each pass, so the loop ends properly if the list shrinks during a
    // wait. `reaped` counts the hops made, and the healing follows that count: 0 when nothing is
    // held.
    for (; reaped < m.item.pickedItems.size(); ++reaped) {
        m.item.hop(m.item.pickedItems[reaped]);
        m.audio.playSoundRandom("pop", "pop2");
        co_await wait(0.4);
    }
    co_await wait(1);
    const double healed = SpellTag("harvestSpell")->amount * static_cast<double>(reaped);
    m.player.gainHealth(healed);
    say("+" + num(healed), 50, atAvatar());
    sound("success");
    co_await wait(1);
    co_await finish();
}

Script SpellScripts::hole_spell() {
    auto& ball = m.spellEffects.sprites.holeSpell;
    co_await wait(1);
    sound("golfkick");
    // Back to the default place and angle, since an earlier cast has left the ball at the hole and
    // `update` has been turning it.
    ball = SpellSprites{}.holeSpell;
    m.spellEffects.start(Show::holeAttack);
    m.game.flux.to(2, {{ball.x, 640}, {ball.y, 524}});
    m.player.texture = m.roster.golfer2;
    co_await wait(1.5);
    sound("hole");
    say("hole++", 80);
    m.item.activateItem("cake");
    m.item.activateItem("yellowKibo");
    m.item.activateItem("screwdriver");
    co_await wait(1);
    // The golfer's ordinary picture has to come back before the turn ends, or the second one would
    // stay on.
    m.player.texture = m.roster.picture("golfer");
    m.spellEffects.stopAllAttacks();
    co_await finish("golf");
}

Script SpellScripts::skip_spell() {
    co_await wait(1);
    sound("swing");
    // A copy of the list, so both loops treat the same enemies even if the list changes during the
    // wait. Their health drops to 0 only after the 0.7 second fall is over.
    const auto dropped = m.enemy.allEnemies;
    for (const auto& enemy : dropped) m.game.flux.to(enemy, 0.7, {{enemy->y, 900}}).ease(Ease::linear);
    co_await wait(1);
    for (const auto& enemy : dropped) enemy->health = 0;
    const bool isCleared = m.enemy.removeDefused();
    co_await wait(1);
    say("skipped", 50);
    co_await branch(isCleared);
}

Script SpellScripts::replace_spell() {
    co_await wait(1);
    sound("carhartt2");
    co_await wait(2);
    if (LiveEnemy* enemy = target()) {
        sound("armed1");
        // One number serves as health, full health and maximum damage, so the newcomer starts
        // unhurt.
        enemy->health = enemy->totalHealth = enemy->maxDamage = SpellTag("replaceSpell")->amount;
        enemy->x = Enemy::slot.x + 64;
        enemy->y = Enemy::slot.y + 64;
        enemy->w = enemy->h = 128;
        enemy->texture = m.enemy.res["drone"];
        enemy->name = "drone_";
    }
    co_await wait(1);
    say("replaced", 50);
    survive();
}

Script SpellScripts::nuclear_spell() {
    m.audio.sceneMute = true;
    for (int left = 3; left > 0; --left) {
        co_await wait(0.5);
        say(num(left), 50);
        sound("pop");
    }
    co_await wait(1);
    say("WARNING", 50);
    sound("nuke");
    co_await wait(2);
    m.spellEffects.start(Show::nuclearAttack);
    m.player.isDeathFinal = true;
    m.game.wipeCircle(wholeCanvas.centre(), 2, Ease::linear);
    co_await wait(1);
    m.game.currentBackground = "nuke";
    m.game.currentFloor = "gftile";
    if (LiveEnemy* enemy = target()) enemy->health = 0;
    m.spellEffects.stopAllAttacks();
    // Kept for later, because the fee depends on whether the blast cleared the field, and is
    // handed out after the player's own health has gone to 0.
    const bool isCleared = m.enemy.removeDefused();
    co_await wait(1);
    // In a run that the blast has won, no death scene starts the fall.
    if (m.game.endOfGame && m.player.isAlive()) m.player.initDeath();
    m.player.health = 0;
    co_await wait(2);
    if (isCleared) m.spells.createFee();
    m.audio.sceneMute = false;
    m.audio.stopAll();
    m.audio.playMusic("coffee");
}

}  // namespace k7
