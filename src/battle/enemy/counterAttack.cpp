// The enemy's half of an exchange.

#include <cmath>

#include "abilities/item/item.hpp"
#include "abilities/spells/spellEffects.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/marker.hpp"
#include "battle/player/buffs.hpp"
#include "battle/player/player.hpp"
#include "frame/effects.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"

namespace k7 {

// Each enemy slides to x 350 in 1 s and back to its resting place in another. The shake and spell
// effect hang on the first leg, so they fire at contact and not on the return.
void Enemy::attack() {
    for (const EnemyPtr& enemy : allEnemies) {
        if (!enemy->isAlive()) continue;
        // An enemy 128 wide comes back to 900 + 64 = 964, the x that place() gave it; one of 256
        // comes back to 900.
        const double rest = enemy->w <= 128 ? slot.x + enemy->w / 2 : enemy->w >= 512 ? 732 : slot.x;
        Tween lunge = m.game.flux.to(enemy, 1, {{enemy->x, 350}}).oncomplete([this] {
            m.spellEffects.initCustom();
            m.effects.startShake(0.3, 0.1);
        });
        lunge.after(1, {{enemy->x, rest}});
    }
}

void Enemy::playerDamage(LiveEnemy& attacker, double damage) {
    Player& player = m.player;
    double taken = damage;
    if (player.isWalkietalkie) {
        // The share is reckoned first, as a fraction: three cut a hit of 100 by 16, as 0.05 x 3 is a hair above 0.15.
        const double share = ItemTag("walkietalkie")->amount / 100 * m.item.countByTag("walkietalkie");
        taken -= std::ceil(damage * share);
        m.hint.createImageHint("-" + num(share * 100) + "%", m.item.icons["walkietalkie"], 50,
                               at({player.x + 128, player.y + 32}));
    }
    if (taken != 0) m.audio.playSoundRandom("damage", "defeat");
    // The hit lands only while the attacker lives and the turn is not the player's.
    if (attacker.isAlive() && !player.canAttack) player.health -= taken;
    m.effects.createCloud(player.box().centre());

    // Checked after the hit is booked, so a blow that kills the player returns nothing. The share
    // is taken from the full damage, not from what the walkietalkie left of it: at an amount of 5
    // with two held, a hit of 37 returns floor(3.7) = 3.
    if (const int tags = m.item.countByTag("tag"); tags > 0 && player.isAlive()) {
        const double returned = std::floor(damage * (ItemTag("tag")->amount / 100) * tags);
        attacker.health -= returned;
        m.hint.createImageHint("-" + num(returned), m.item.icons["tag"], 35, at(slot.corner()));
        m.audio.playSound("tagged");
    }
}

// Both flags are released when there is nobody to strike back, since autodeathScript() clears a
// dead enemy away only with canAttack set and timeHold off.
void Enemy::attackAfterSpells() {
    if (m.game.endOfGame) return;
    // A fallen avatar gets the turn back too: a backpack may yet revive it.
    if (allEnemies.empty() || !allEnemies.front()->isAlive() || !m.player.isAlive()) {
        handTurnBack();
        m.game.timeHold = false;
        return;
    }
    m.game.gameTimer.script(counterAttack(allEnemies.front()));
}

// Takes the pointer by value, so the enemy outlives the waits even if the arena is emptied
// meanwhile.
Script Enemy::counterAttack(EnemyPtr enemy) {
    m.game.timeHold = true;
    m.player.canAttack = false;
    // The lower bound is itself rolled: with a maxDamage of 15 and a divisor of 4 the hit lies
    // between ceil(3.75) = 4 and 15.
    const double damage = m.random(std::ceil(enemy->maxDamage / m.random(2, 5)), enemy->maxDamage);
    if (enemy->boss) {
        bossAttack(enemy);
        co_await wait(bossAttackDelay);
        if (m.player.isAlive()) m.hint.createHint("well!", 65, {.color = palette::greyGreen});
    } else {
        attack();
        // Matches the first leg of the lunge, so the damage falls at contact; the second wait
        // covers the way back.
        co_await wait(1);
        if (enemy->poison) m.item.activateItem("poisonItem");
        m.player.hurt = true;
        playerDamage(*enemy, damage);
        m.hint.createHint(damage == 0 ? "missed" : "-" + num(damage), 60, at(m.player.box().corner()));
        co_await wait(1);
    }
    endExchange();
    m.game.timeHold = false;
    // Comes after endExchange(), because a new offer takes away the turn that was just handed
    // back.
    offerMarkersIfDue();
    m.game.gameTimer.destroy();
}

void Enemy::endExchange() {
    m.player.hurt = false;
    handTurnBack();
    m.buffs.buffActivate();
    m.spells.decrementMoves();
}

// Assigns in both directions: while one of these conditions holds, a call takes the turn away and
// does not leave it as it was.
void Enemy::handTurnBack() {
    m.player.canAttack = !enemyAttacks && !isFinalBoss && !m.marker.isOffering() && !m.game.endOfGame;
}

}  // namespace k7
